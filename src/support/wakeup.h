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
        void await_suspend(std::coroutine_handle<> waiter) { wakeup->_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    // co_await wakeup.wait(): suspends until the next notify().
    Awaiter wait() { return Awaiter{this}; }

    void notify() {
        if (_waiters.empty() || _scheduled)
            return;
        _scheduled = true;
        QMetaObject::invokeMethod(
            &_context,
            [this] {
                _scheduled = false;
                for (const std::coroutine_handle<> waiter : std::exchange(_waiters, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }

private:
    QObject _context;
    std::vector<std::coroutine_handle<>> _waiters;
    bool _scheduled = false;
};
