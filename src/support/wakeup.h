#pragma once

#include <QMetaObject>
#include <QObject>
#include <coroutine>
#include <utility>
#include <vector>

// Lets coroutines wait until something they watch may have changed. A waiter
// re-checks its condition after every wake-up, so extra or merged wake-ups are
// harmless. Waiters are resumed from the event loop, never from inside notify():
// the code that notifies (often a Qt signal handler) may be torn down by what a
// resumed waiter does next. A wake-up pending when the object is destroyed is
// dropped.
//
// (QCoro's signal awaiter is not used for this: a signal emitted twice before the
// first queued delivery calls into the awaiter after it is gone.)
class Wakeup {
public:
    struct Awaiter {
        Wakeup* wakeup;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { wakeup->m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    // co_await wakeup.wait(): suspends until the next notify().
    Awaiter wait() { return Awaiter{this}; }

    void notify() {
        if (m_waiters.empty() || m_scheduled)
            return;
        m_scheduled = true;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_scheduled = false;
                for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }

private:
    QObject m_context;
    std::vector<std::coroutine_handle<>> m_waiters;
    bool m_scheduled = false;
};
