/*
 * Runs a walk on its own thread and passes its results to the receiver as queued calls, through a
 * port that both threads share.
 */
#include "services/scan/scan_worker.h"

#include "services/scan/video_tree_walker.h"

#include <QThread>

void ScanReplyPort::close() {
    std::lock_guard lock(_mutex);
    _open.store(false, std::memory_order_release);
    _receiver = nullptr;
}

void ScanReplyPort::post(std::function<void()> deliver) {
    // Held while queuing, so close() cannot return, and the receiver be destroyed, in the middle
    // of the call.
    std::lock_guard lock(_mutex);
    if (!_receiver)
        return;
    QMetaObject::invokeMethod(
        _receiver,
        [port = shared_from_this(), deliver = std::move(deliver)] {
            if (port->isOpen())
                deliver();
        },
        Qt::QueuedConnection);
}

QThread* startScanWorker(const ScanRequest& request, std::shared_ptr<ScanReplyPort> port,
                         ScanHandlers handlers, int progressEvery) {
    QThread* thread = QThread::create([request, port, handlers, progressEvery] {
        // An exception leaving the thread function would end the program, so it becomes a message.
        try {
            VideoTreeWalker walker(request, progressEvery);
            const VideoTreeWalker::Callbacks callbacks{
                [&] { return !port->isOpen(); },
                [&](ScanProgress&& progress) {
                    port->post([handlers, progress = std::move(progress)] { handlers.progress(progress); });
                }};
            ScanComplete complete = walker.run(callbacks);
            port->post([handlers, complete = std::move(complete)] { handlers.complete(complete); });
        } catch (...) {
            port->post([handlers] { handlers.failed(); });
        }
    });
    // The returned pointer dangles after this deletion, so keep it in a QPointer.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}
