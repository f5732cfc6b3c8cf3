/*
 * Backs the menu of a single video with flags, labels and actions for QML. The flags are not
 * stored: they are read from the playback's lists each time, and the labels follow from the flags.
 * Whatever may change them therefore ends in _announce, which makes the bindings read again. Texts
 * and file actions come from VideoActions, and results for the user go out through
 * showAppSnackBar.
 */
#include "screens/video_menu_state.h"

#include "app/library_lists.h"
#include "screens/log_categories.h"
#include "support/async.h"

#include <QPointer>

#include "screens/dialogs.h"
#include "screens/video_actions.h"

VideoMenuState::VideoMenuState(QObject* parent)
    : QObject(parent) {}

void VideoMenuState::setPlayback(PlaybackOrchestrator* playback) {
    if (_playback == playback)
        return;
    _playback = playback;
    emit playbackChanged();
    // The favorite and watch later flags come from the playback; the dialogs feed no flag, so
    // setDialogs needs no such step.
    _announce();
}

void VideoMenuState::setDialogs(QObject* dialogs) {
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    emit dialogsChanged();
}

void VideoMenuState::setVideo(const VideoItem& video) {
    // Keeps a copy, so the menu goes on acting on this video even when the list it came from
    // changes.
    _video = video.id.isEmpty() ? std::nullopt : std::optional(video);
    emit videoChanged();
    _announce();
}

bool VideoMenuState::favorite() const {
    // Without a video or a playback the answer is false, and the label then offers to add.
    return _video && _playback && _playback->lists().isFavorite(*_video);
}

bool VideoMenuState::watchLater() const {
    return _video && _playback && _playback->lists().isWatchLater(*_video);
}

QString VideoMenuState::favoriteLabel() const {
    return VideoActions::favoriteLabel(favorite());
}

QString VideoMenuState::watchLaterLabel() const {
    return VideoActions::watchLaterLabel(watchLater());
}

bool VideoMenuState::isLocalFile() const {
    return _video && VideoActions::isLocalFile(*_video);
}

QString VideoMenuState::playLabel() {
    return VideoActions::playLabel();
}

QString VideoMenuState::addToPlaylistLabel() {
    return VideoActions::addToPlaylistLabel();
}

QString VideoMenuState::openFileLocationLabel() {
    return VideoActions::openFileLocationLabel();
}

void VideoMenuState::toggleFavorite() {
    if (!_video || !_playback)
        return;
    // Read before the toggle, since the message depends on the earlier state: true here gives
    // "Removed from favorites".
    const bool was = favorite();
    _playback->lists().toggleFavorite(*_video);
    _announce();
    emit showAppSnackBar(VideoActions::favoriteMessage(was));
}

void VideoMenuState::toggleWatchLater() {
    if (!_video || !_playback)
        return;
    const bool was = watchLater();
    _playback->lists().toggleWatchLater(*_video);
    _announce();
    emit showAppSnackBar(VideoActions::watchLaterMessage(was));
}

void VideoMenuState::addToPlaylist() {
    // The pointer is null once the dialogs object is gone, and the cast gives null for an object
    // that does not implement Dialogs; either way nothing happens.
    if (auto* dialogs = dynamic_cast<Dialogs*>(_dialogs.data()); dialogs && _video)
        VideoActions::addToPlaylist(*dialogs, *_video, lcVideoMenu, "[VideoMenu]");
}

void VideoMenuState::openFileLocation() {
    if (_video)
        corvanel::detach(_showLocation(*_video), lcVideoMenu, "[VideoMenu]");
}

// Works on its own copy, because the menu may be given another video, or be destroyed, before the
// file manager has answered.
QCoro::Task<> VideoMenuState::_showLocation(VideoItem video) {
    QPointer<VideoMenuState> self(this);
    const std::optional<QString> message = co_await VideoActions::openFileLocation(std::move(video));
    if (self && message)
        emit showAppSnackBar(*message);
}

void VideoMenuState::_announce() {
    // Sent without comparing, as no earlier values are kept.
    emit favoriteChanged();
    emit watchLaterChanged();
    emit favoriteLabelChanged();
    emit watchLaterLabelChanged();
    emit isLocalFileChanged();
}
