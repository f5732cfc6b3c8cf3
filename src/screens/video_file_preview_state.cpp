/*
 * Keeps the picture of one video file up to date for QML. Changes of either path and the
 * completion of the component all lead to _restart, which falls back to the given thumbnail and,
 * without one, asks the service. The answer can come by two ways, the awaited request or the
 * service's update signal, and both check that it belongs to the current video before they store
 * it.
 */
#include "screens/video_file_preview_state.h"

#include "screens/screen_shared.h"
#include "support/async.h"

#include <QFileInfo>

VideoFilePreviewState::VideoFilePreviewState(QObject* parent)
    : QObject(parent) {}

void VideoFilePreviewState::setThumbnailPath(const QString& path) {
    if (path == _thumbnailPath)
        return;
    _thumbnailPath = path;
    emit thumbnailPathChanged();
    _restart();
}

void VideoFilePreviewState::setVideoPath(const QString& path) {
    if (path == _videoPath)
        return;
    _videoPath = path;
    emit videoPathChanged();
    _restart();
}

void VideoFilePreviewState::setThumbnailService(ThumbnailService* service) {
    if (service == _thumbnailService)
        return;
    // The old service must not report here any more. Nothing restarts: the new service is used
    // from the next request on.
    _endSubscription();
    _thumbnailService = service;
    emit thumbnailServiceChanged();
}

QUrl VideoFilePreviewState::imageSource() const {
    if (_currentThumbnailPath.isEmpty())
        return {};
    // The file is looked up at each read, so a path whose file is gone gives an empty URL.
    if (!_currentThumbnailPath.startsWith(QLatin1String("http")) && !QFileInfo::exists(_currentThumbnailPath))
        return {};
    return ScreenShared::imageSource(_currentThumbnailPath);
}

void VideoFilePreviewState::componentComplete() {
    _complete = true;
    _restart();
    // Queued, so it runs only after control is back in the event loop; it is dropped if the
    // preview is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _settled = true;
            emit settledChanged();
        },
        Qt::QueuedConnection);
}

void VideoFilePreviewState::_restart() {
    if (!_complete)
        return;
    // Settle both values before announcing either, so that views never show the
    // file icon for the moment between the reset and the request.
    const QString wasCurrent = _currentThumbnailPath;
    const bool wasLoading = _loading;
    _currentThumbnailPath = _thumbnailPath;
    // If a new video path arrives during a request, this goes from true to false and back to true
    // in _tryLoadThumbnail, and no signal is sent because the value ends as it began.
    _loading = false;
    _tryLoadThumbnail();
    if (_loading != wasLoading)
        emit loadingChanged();
    if (_currentThumbnailPath != wasCurrent)
        emit currentThumbnailChanged();
}

void VideoFilePreviewState::_tryLoadThumbnail() {
    if (!_currentThumbnailPath.isEmpty())
        return;
    if (!_thumbnailService || _videoPath.isEmpty())
        return;
    _loading = true; // announced by the caller
    // Without this, a second request would leave two connections and _onUpdate would run twice for
    // each update.
    _endSubscription();
    _subscription =
        connect(_thumbnailService, &ThumbnailService::updates, this, &VideoFilePreviewState::_onUpdate);
    corvanel::detach(_request(_videoPath));
}

QCoro::Task<> VideoFilePreviewState::_request(QString videoPath) {
    // The preview may be destroyed during the wait, so nothing of it is touched afterwards until
    // this pointer is tested.
    QPointer<VideoFilePreviewState> self(this);
    std::optional<QString> thumbnail;
    try {
        const std::optional<QString> made = co_await _thumbnailService->getThumbnail(videoPath);
        thumbnail = made;
    } catch (const std::exception&) {
        // No picture: the preview stays on the file icon.
    }
    // A preview that has moved on to another video ignores this answer.
    if (!self || videoPath != _videoPath)
        co_return;
    if (thumbnail) {
        _setCurrent(*thumbnail);
        _endSubscription();
    }
    _setLoading(false);
}

void VideoFilePreviewState::_onUpdate(const ThumbnailUpdate& update) {
    // The signal is not tied to one request, so updates for other videos are skipped here.
    if (update.videoPath != _videoPath)
        return;
    // The picture comes before the end of loading, so a view passes from the shimmer straight to
    // the picture.
    _setCurrent(update.thumbnailPath);
    _setLoading(false);
    _endSubscription();
}

void VideoFilePreviewState::_setCurrent(const QString& path) {
    if (path == _currentThumbnailPath)
        return;
    _currentThumbnailPath = path;
    emit currentThumbnailChanged();
}

void VideoFilePreviewState::_setLoading(bool loading) {
    if (loading == _loading)
        return;
    _loading = loading;
    emit loadingChanged();
}

void VideoFilePreviewState::_endSubscription() {
    // Disconnecting an empty connection does nothing, so this may be called at any time.
    disconnect(_subscription);
    _subscription = {};
}
