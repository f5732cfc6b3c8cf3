#pragma once

#include "services/scan/scan_messages.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// The channel one scan reports on. The worker posts through it from its thread;
// the receiver closes it on its own thread, after which nothing more is delivered
// (not even messages already queued) and the worker stops at its next directory.
// The receiver must close the port before it is destroyed.
class ScanReplyPort : public std::enable_shared_from_this<ScanReplyPort> {
public:
    explicit ScanReplyPort(QObject* receiver)
        : _receiver(receiver) {}

    bool isOpen() const { return _open.load(std::memory_order_acquire); }
    void close();
    // Runs `deliver` on the receiver's thread while the port is open.
    void post(std::function<void()> deliver);

private:
    std::mutex _mutex;
    QObject* _receiver;
    std::atomic<bool> _open{true};
};

// What the receiver does with the worker's messages (on its own thread).
struct ScanHandlers {
    std::function<void(const ScanProgress&)> progress;
    std::function<void(const ScanComplete&)> complete;
    std::function<void()> failed; // the walk ended by an unexpected error
};

// Starts walking `request` on a new thread that deletes itself when done.
QThread* startScanWorker(const ScanRequest& request, std::shared_ptr<ScanReplyPort> port,
                         ScanHandlers handlers, int progressEvery);
