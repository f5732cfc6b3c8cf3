/*
 * Turns the current video, its library flags and its queue position into the texts and rows of the
 * panels, and button presses into signals or calls to VideoActions. Setters emit change signals,
 * and the constructor's connections pass these on to the derived values, so a setter need not know
 * what depends on it. The favorite and watch later flags are not changed by a press; the new value
 * has to come back through their setters.
 */
#include "player_panels_state.h"

#include "app/log_categories.h"
#include "screens/dialogs.h"
#include "screens/screen_widgets.h"
#include "screens/video_actions.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// An entry takes its value first; this helper lets the calls below name the label first.
LabelledValueModel::Entry row(const QString& label, const QString& value) {
    return {value, label};
}

// A missing value and an empty one both show as unknown.
QString orUnknown(const std::optional<QString>& value) {
    return value && !value->isEmpty() ? *value : QCoreApplication::translate("PlayerPanelsState", "Unknown");
}
} // namespace

PlayerPanelsState::PlayerPanelsState(QObject* parent)
    : QObject(parent) {
    // The derived texts follow their inputs.
    for (auto input : {&PlayerPanelsState::videoChanged, &PlayerPanelsState::durationLabelChanged})
        connect(this, input, this, &PlayerPanelsState::_updateInfoRows);
    // Connected after the row update, so the rows are already rebuilt when isLocalFileChanged goes
    // out.
    connect(this, &PlayerPanelsState::videoChanged, this, &PlayerPanelsState::isLocalFileChanged);
    connect(this, &PlayerPanelsState::playlistTitleChanged, this, &PlayerPanelsState::sidebarTitleChanged);
    for (auto input : {&PlayerPanelsState::queueIndexChanged, &PlayerPanelsState::queueCountChanged})
        connect(this, input, this, &PlayerPanelsState::positionTextChanged);
}

void PlayerPanelsState::setVideo(const VideoItem& video) {
    // The signal follows even for an equal video, so each call rebuilds the rows.
    _video = video.id.isEmpty() ? std::nullopt : std::optional(video);
    emit videoChanged();
}

void PlayerPanelsState::setDurationLabel(const QString& label) {
    if (std::exchange(_durationLabel, label) != label)
        emit durationLabelChanged();
}

void PlayerPanelsState::setFavorite(bool favorite) {
    if (std::exchange(_favorite, favorite) != favorite)
        emit favoriteChanged();
}

void PlayerPanelsState::setWatchLater(bool watchLater) {
    if (std::exchange(_watchLater, watchLater) != watchLater)
        emit watchLaterChanged();
}

void PlayerPanelsState::setDialogs(QObject* dialogs) {
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    emit dialogsChanged();
}

void PlayerPanelsState::setPlaylistTitle(const QString& title) {
    if (std::exchange(_playlistTitle, title) != title)
        emit playlistTitleChanged();
}

void PlayerPanelsState::setQueueIndex(int index) {
    if (std::exchange(_queueIndex, index) != index)
        emit queueIndexChanged();
}

void PlayerPanelsState::setQueueCount(int count) {
    if (std::exchange(_queueCount, count) != count)
        emit queueCountChanged();
}

void PlayerPanelsState::_updateInfoRows() {
    // Without a video the card is emptied, or the rows of the previous one would stay.
    if (!_video) {
        _infoRows.setEntries({});
        return;
    }
    const VideoItem& v = *_video;
    const bool local = v.sourceType == VideoSourceType::local;
    QList<LabelledValueModel::Entry> rows;
    // The order of these calls is the order on the card. A video that is not local gets its title,
    // its path if set, the duration and the source type.
    rows.append(row(tr("File Name"), local && v.fileName ? *v.fileName : v.title));
    if (v.path)
        rows.append(row(tr("File Path"), *v.path));
    if (local)
        rows.append(row(tr("Resolution"), orUnknown(v.resolution)));
    rows.append(row(tr("Duration"), _durationLabel));
    if (local) {
        rows.append(row(tr("File Size"), orUnknown(v.fileSize())));
        rows.append(row(tr("Video Format"), orUnknown(v.format)));
    }
    rows.append(row(tr("Source Type"), ScreenWidgets::sourceBadgeLabel(v.sourceType)));
    _infoRows.setEntries(std::move(rows));
}

bool PlayerPanelsState::isLocalFile() const {
    return _video && VideoActions::isLocalFile(*_video);
}

QString PlayerPanelsState::sidebarTitle() const {
    return _playlistTitle.isEmpty() ? tr("Playlist") : _playlistTitle;
}

QString PlayerPanelsState::positionText() const {
    // The index counts from 0: index 0 of 5 gives "1 / 5", and the initial -1 of 0 gives "0 / 0".
    return QStringLiteral("%1 / %2").arg(_queueIndex + 1).arg(_queueCount);
}

void PlayerPanelsState::pressFavorite() {
    // Read before the signal, because a slot may call setFavorite() at once and the message is
    // chosen from the state before the press.
    const bool was = _favorite;
    emit toggleFavoriteRequested();
    emit showAppSnackBar(VideoActions::favoriteMessage(was));
}

void PlayerPanelsState::pressWatchLater() {
    const bool was = _watchLater;
    emit toggleWatchLaterRequested();
    emit showAppSnackBar(VideoActions::watchLaterMessage(was));
}

void PlayerPanelsState::addToPlaylist() {
    // The property holds a plain QObject; the cast gives null for another type or a destroyed
    // object, and the press then does nothing.
    if (auto* dialogs = dynamic_cast<Dialogs*>(_dialogs.data()); dialogs && _video)
        VideoActions::addToPlaylist(*dialogs, *_video, lcPlayer, "[PlayerScreen]");
}

void PlayerPanelsState::openFileLocation() {
    if (_video)
        corvanel::detach(showLocation(*_video), lcPlayer, "[PlayerScreen]");
}

// Takes the video by value, so the coroutine keeps its own copy if setVideo() replaces the member
// during the wait.
QCoro::Task<> PlayerPanelsState::showLocation(VideoItem video) {
    QPointer<PlayerPanelsState> self(this);
    const std::optional<QString> message = co_await VideoActions::openFileLocation(std::move(video));
    // A message is shown only if one came back and the panel still exists.
    if (self && message)
        emit showAppSnackBar(*message);
}
