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
        : _write(std::move(write))
        , _spacing(spacing)
        , _thread([this] { work(); }) {}

    ~CoalescingWriter() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }

    CoalescingWriter(const CoalescingWriter&) = delete;
    CoalescingWriter& operator=(const CoalescingWriter&) = delete;

    // Queues `value`; the future finishes once it or a later value has been written.
    QFuture<void> submit(T value) {
        QFuture<void> written;
        {
            const std::lock_guard lock(_mutex);
            if (!_waiting) {
                _waiting.emplace(std::move(value));
                _waiting->done.start();
            } else {
                _waiting->value = std::move(value);
            }
            written = _waiting->done.future();
        }
        _changed.notify_all();
        return written;
    }

    // Writes the waiting value now, without the spacing, and returns once nothing
    // is waiting or being written.
    void flush() {
        std::unique_lock lock(_mutex);
        ++_flushes;
        _changed.notify_all();
        _changed.wait(lock, [this] { return !_waiting && !_writing; });
        --_flushes;
    }

private:
    struct Waiting {
        explicit Waiting(T v)
            : value(std::move(v)) {}
        T value;
        QPromise<void> done;
    };

    void work() {
        std::unique_lock lock(_mutex);
        std::optional<Clock::time_point> lastWrite;
        for (;;) {
            _changed.wait(lock, [this] { return _waiting || _stopping; });
            if (!_waiting)
                return; // stopping, and everything is written
            if (lastWrite) {
                _changed.wait_until(lock, *lastWrite + _spacing,
                                    [this] { return _stopping || _flushes > 0; });
            }
            Waiting batch = std::move(*_waiting);
            _waiting.reset();
            _writing = true;
            lock.unlock();
            try {
                _write(batch.value);
            } catch (...) {
                // The write function reports its own failures; the thread must go on.
            }
            batch.done.finish();
            lock.lock();
            lastWrite = Clock::now();
            _writing = false;
            _changed.notify_all();
        }
    }

    const Write _write;
    const std::chrono::milliseconds _spacing;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Waiting> _waiting;
    bool _writing = false;
    bool _stopping = false;
    int _flushes = 0;
    std::thread _thread; // last: starts once everything above exists
};
