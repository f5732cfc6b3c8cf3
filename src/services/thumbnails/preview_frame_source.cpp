#include "services/thumbnails/preview_frame_source.h"

PreviewFrameSource::PreviewFrameSource(Options options, QObject* parent)
    : QObject(parent)
    , _options(std::move(options))
    , _worker([this] { _run(); }) {}

PreviewFrameSource::~PreviewFrameSource() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _waiting.reset();
    }
    _wake.notify_one();
    _worker.join();
}

void PreviewFrameSource::request(const QString& path, double seconds) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = Request{path, seconds};
    }
    _wake.notify_one();
}

void PreviewFrameSource::cancel() {
    const std::lock_guard lock(_mutex);
    _waiting.reset();
}

void PreviewFrameSource::_run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        const bool asked = _wake.wait_for(lock, _options.idleTime, [this] { return _stopping || _waiting; });
        if (_stopping)
            break;
        if (!asked) {
            // Idle: the file and the engine go until the next request.
            lock.unlock();
            _session.reset();
            _sessionPath.clear();
            _holdsFile = false;
            _grabber.releaseIdleEngines();
            lock.lock();
            continue;
        }
        const Request request = *std::exchange(_waiting, std::nullopt);
        ++_taken;
        lock.unlock();
        const QImage frame = _frameFor(request);
        // The answer is delivered on the interface thread; a source destroyed
        // meanwhile drops it.
        QMetaObject::invokeMethod(
            this, [this, request, frame] { emit frameReady(request.path, request.seconds, frame); },
            Qt::QueuedConnection);
        lock.lock();
    }
    lock.unlock();
    _session.reset();
}

QImage PreviewFrameSource::_frameFor(const Request& request) {
    if (request.path == _failedPath)
        return {};
    const bool reopen = !_session || !_session->isOpen() || _sessionPath != request.path;
    if (reopen) {
        _session.reset();
        _session = _grabber.open(request.path, _options.limits);
        _sessionPath = request.path;
        _holdsFile = bool(_session);
        if (!_session) {
            _failedPath = request.path;
            return {};
        }
        _failedPath.clear();
    }
    std::optional<GrabbedFrame> frame =
        _session->frameAt(request.seconds, _options.seek, _options.limits.frame);
    if (!frame) {
        // A file that opens but gives no frame at all is not tried again.
        if (reopen)
            _failedPath = request.path;
        return {};
    }
    const QSize fitted = frame->image.size().scaled(_options.maxSize, Qt::KeepAspectRatio);
    if (fitted.width() >= frame->image.width())
        return std::move(frame->image);
    return frame->image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
