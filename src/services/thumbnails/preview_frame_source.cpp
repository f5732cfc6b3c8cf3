/*
 * Answers requests for video frames from one worker thread. request() and cancel() only exchange a
 * waiting request and a stop flag with the worker under _mutex; _run takes the request, _answer
 * gets frames from the open session, and _deliver posts them to this object's thread. The session,
 * its path and the last failed path belong to the worker alone and need no lock.
 */
#include "services/thumbnails/preview_frame_source.h"

#include <cmath>

namespace {

// A keyframe this close to the time asked for counts as the frame there.
constexpr double sameFrameSeconds = 0.02;

} // namespace

PreviewFrameSource::PreviewFrameSource(Options options, QObject* parent)
    : QObject(parent)
    , _options(std::move(options))
    , _worker([this] { _run(); }) {}

PreviewFrameSource::~PreviewFrameSource() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _waiting.reset();
        _stopCurrent = true;
    }
    _wake.notify_one();
    // The worker uses the members until it returns, so they must not be destroyed before this.
    _worker.join();
}

void PreviewFrameSource::request(const QString& path, double seconds) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = Request{path, seconds};
        // Stays false while the worker is idle. _busy changes under the same lock, so the flag can
        // only hit a request already taken, not the one just stored.
        _stopCurrent = _busy;
    }
    _wake.notify_one();
}

void PreviewFrameSource::cancel() {
    const std::lock_guard lock(_mutex);
    _waiting.reset();
    _stopCurrent = _busy;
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
            // The session goes first: it hands its engine back to the idle set, which
            // releaseIdleEngines then empties. The other way round the engine would live on.
            _session.reset();
            _sessionPath.clear();
            _holdsFile = false;
            _grabber.releaseIdleEngines();
            lock.lock();
            continue;
        }
        const Request request = *std::exchange(_waiting, std::nullopt);
        _busy = true;
        _stopCurrent = false;
        ++_taken;
        lock.unlock();
        _answer(request);
        lock.lock();
        _busy = false;
    }
    lock.unlock();
    _session.reset();
}

void PreviewFrameSource::_answer(const Request& request) {
    const bool opened = _session && _session->isOpen() && _sessionPath == request.path;
    if (!opened && !_open(request.path)) {
        _deliver(request, {}, true);
        return;
    }
    std::optional<GrabbedFrame> near = _session->frameAt(request.seconds, MpvFrameGrabber::Seek::keyframe,
                                                         _options.limits.frame, &_stopCurrent);
    if (!near) {
        // Stopped by request(), cancel() or the destructor: nobody wants this answer any more.
        if (_stopCurrent)
            return;
        // A file that opens but gives no frame at all is not tried again.
        if (!opened)
            _failedPath = request.path;
        _deliver(request, {}, true);
        return;
    }
    // With a keyframe at 12.0, a request for 12.01 is done here; one for 14.5 also needs the exact
    // frame.
    const bool exact = std::abs(near->position - request.seconds) <= sameFrameSeconds;
    _deliver(request, _fitted(std::move(near->image)), exact);
    if (exact)
        return;
    std::optional<GrabbedFrame> at = _session->frameAt(request.seconds, MpvFrameGrabber::Seek::exact,
                                                       _options.limits.frame, &_stopCurrent);
    if (at)
        _deliver(request, _fitted(std::move(at->image)), true);
}

bool PreviewFrameSource::_open(const QString& path) {
    _session.reset();
    _sessionPath = path;
    _holdsFile = false;
    if (path == _failedPath)
        return false;
    _session = _grabber.open(path, _options.limits);
    _holdsFile = bool(_session);
    if (!_session) {
        _failedPath = path;
        return false;
    }
    _failedPath.clear();
    return true;
}

QImage PreviewFrameSource::_fitted(QImage frame) const {
    // In a 320x180 box a 640x480 frame becomes 240x180; a 160x90 one would grow, so it is returned
    // as it is.
    const QSize fitted = frame.size().scaled(_options.maxSize, Qt::KeepAspectRatio);
    if (fitted.width() >= frame.width())
        return frame;
    return frame.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PreviewFrameSource::_deliver(const Request& request, const QImage& frame, bool exact) {
    // Delivered on the interface thread; a source destroyed meanwhile drops it.
    QMetaObject::invokeMethod(
        this, [this, request, frame, exact] { emit frameReady(request.path, request.seconds, frame, exact); },
        Qt::QueuedConnection);
}
