#pragma once

#include <QFuture>
#include <QPromise>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// Hands values to a write function on its own thread, keeping only the latest:
// a value submitted while an earlier one waits replaces it, so a burst of values
// is written once or a few times, and the last value always wins. Writes run one
// at a time, in submission order. After a write the next one waits `spacing`, so
// a steady stream (a key held down) is written at most once per spacing; a value
// after a quiet spell is written at once.
//
// The destructor writes what is still waiting, then stops the thread.
template <typename T> class CoalescingWriter {
public:
    using Write = std::function<void(const T&)>;
    using Clock = std::chrono::steady_clock;

    CoalescingWriter(Write write, std::chrono::milliseconds spacing)
        : m_write(std::move(write))
        , m_spacing(spacing)
        , m_thread([this] { work(); }) {}

    ~CoalescingWriter() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    CoalescingWriter(const CoalescingWriter&) = delete;
    CoalescingWriter& operator=(const CoalescingWriter&) = delete;

    // Queues `value`; the future finishes once it or a later value has been written.
    QFuture<void> submit(T value) {
        QFuture<void> written;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_waiting) {
                m_waiting.emplace(std::move(value));
                m_waiting->done.start();
            } else {
                m_waiting->value = std::move(value);
            }
            written = m_waiting->done.future();
        }
        m_changed.notify_all();
        return written;
    }

    // Writes the waiting value now, without the spacing, and returns once nothing
    // is waiting or being written.
    void flush() {
        std::unique_lock lock(m_mutex);
        ++m_flushes;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
        --m_flushes;
    }

private:
    struct Waiting {
        explicit Waiting(T v)
            : value(std::move(v)) {}
        T value;
        QPromise<void> done;
    };

    void work() {
        std::unique_lock lock(m_mutex);
        std::optional<Clock::time_point> lastWrite;
        for (;;) {
            m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
            if (!m_waiting)
                return; // stopping, and everything is written
            if (lastWrite) {
                m_changed.wait_until(lock, *lastWrite + m_spacing,
                                     [this] { return m_stopping || m_flushes > 0; });
            }
            Waiting batch = std::move(*m_waiting);
            m_waiting.reset();
            m_writing = true;
            lock.unlock();
            try {
                m_write(batch.value);
            } catch (...) {
                // The write function reports its own failures; the thread must go on.
            }
            batch.done.finish();
            lock.lock();
            lastWrite = Clock::now();
            m_writing = false;
            m_changed.notify_all();
        }
    }

    const Write m_write;
    const std::chrono::milliseconds m_spacing;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Waiting> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    int m_flushes = 0;
    std::thread m_thread; // last: starts once everything above exists
};
