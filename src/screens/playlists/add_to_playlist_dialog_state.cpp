/*
 * Backs the dialog that adds one or more videos to a local playlist. open() stores the videos,
 * reads the local playlists, preselects the first and then emits ready(); confirm() writes to the
 * selected or newly created playlist and emits finished() with the message. openRequest() and
 * add() start these coroutines detached, so QML does not wait for them. The stored videos, the
 * bulk flag, the selection and the create mode are what open() hands over to confirm().
 */
#include "add_to_playlist_dialog_state.h"

#include "app/playlist_playback.h"
#include "database/playlist_repository.h"
#include "local_playlist_key.h"
#include "playlists_texts.h"
#include "screens/log_categories.h"
#include "support/async.h"

AddToPlaylistDialogState::AddToPlaylistDialogState(QObject* parent)
    : QObject(parent)
    , _localPlaylists(new PlaylistListModel(this)) {}

void AddToPlaylistDialogState::setPlaylists(PlaylistPlayback* playlists) {
    if (_playlists == playlists)
        return;
    _playlists = playlists;
    emit playlistsChanged();
}

QString AddToPlaylistDialogState::title() const {
    return PlaylistsTexts::dialogTitle(_bulk, int(_videos.size()));
}

void AddToPlaylistDialogState::select(qint64 playlistId) {
    // std::exchange stores the new value and returns the old one, so the signal goes out for a
    // real change alone. The other setters here use the same form.
    if (std::exchange(_selectedId, playlistId) != playlistId)
        emit selectedIdChanged();
}

void AddToPlaylistDialogState::setCreateNew(bool createNew) {
    // With no playlist to pick, a request for list mode is turned back into create mode: false
    // with a count of 0 becomes true.
    createNew = createNew || _localPlaylists->count() == 0;
    if (std::exchange(_createNew, createNew) != createNew)
        emit createNewChanged();
}

void AddToPlaylistDialogState::_setBusy(bool busy) {
    if (std::exchange(_busy, busy) != busy)
        emit busyChanged();
}

void AddToPlaylistDialogState::openRequest(const PlaylistAdditionRequest& request) {
    corvanel::detach(open(request.videos, request.bulk), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> AddToPlaylistDialogState::open(QList<PlaylistAddition> videos, bool bulk) {
    if (!_playlists)
        co_return;
    // The dialog may be destroyed while the database is read; the pointer then turns null and
    // nothing of it is touched after the wait.
    QPointer<AddToPlaylistDialogState> self(this);
    _videos = std::move(videos);
    _bulk = bulk;
    // title() is computed from the bulk flag and the number of videos, so both are stored before
    // this signal.
    emit titleChanged();
    _setBusy(false);
    QList<PlaylistRow> local =
        co_await PlaylistRepository(_playlists->database()).listAll(QStringLiteral("LOCAL"));
    if (!self)
        co_return;
    _localPlaylists->setRows(std::move(local));
    // -1 stands for no selection.
    select(_localPlaylists->count() > 0 ? *_localPlaylists->rows().constFirst().id : -1);
    // Create mode at first exactly when there is no playlist to pick.
    const bool createNew = _localPlaylists->count() == 0;
    if (std::exchange(_createNew, createNew) != createNew)
        emit createNewChanged();
    emit ready();
}

void AddToPlaylistDialogState::add(const QString& name) {
    corvanel::detach(confirm(name), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> AddToPlaylistDialogState::confirm(QString name) {
    // A second confirmation while one is running is dropped here, which keeps a double click from
    // creating two playlists.
    if (_busy || !_playlists || _videos.isEmpty())
        co_return;
    QPointer<AddToPlaylistDialogState> self(this);
    _setBusy(true);
    const PlaylistRepository repo(_playlists->database());
    QString message;
    try {
        qint64 id = _selectedId;
        if (_createNew) {
            name = name.trimmed();
            if (name.isEmpty()) {
                _setBusy(false);
                co_return;
            }
            // The new id replaces the selected one, so both branches below write to the right
            // playlist without knowing the mode.
            id = co_await repo.createLocalPlaylist(name, newLocalPlaylistKey(name));
        }
        if (_bulk) {
            QList<PlaylistRepository::NewVideo> entries;
            for (const PlaylistAddition& video : std::as_const(_videos))
                entries.append(
                    {.sourceKey = video.sourceKey,
                     .thumbnail = video.thumbnail.isEmpty() ? std::nullopt : std::optional(video.thumbnail),
                     .title = video.title});
            const int added = co_await repo.addVideosToPlaylist(id, entries);
            // The repository returns how many videos it added, and the rest are reported as the
            // second number: 5 entries with 3 added give 3 and 2.
            message = PlaylistsTexts::bulkAdded(added, int(entries.size()) - added);
        } else {
            const PlaylistAddition& video = _videos.constFirst();
            const bool added = co_await repo.addVideoToPlaylist(
                id, video.sourceKey,
                video.thumbnail.isEmpty() ? std::nullopt : std::optional(video.thumbnail), video.title);
            message = added ? PlaylistsTexts::addedToPlaylist() : PlaylistsTexts::alreadyInPlaylist();
        }
    } catch (...) {
        // Busy is released before the error travels on, otherwise the guard at the top would
        // refuse each later attempt.
        if (self)
            self->_setBusy(false);
        throw;
    }
    if (!self)
        co_return;
    // Busy is still set while the handlers of this signal run, so an add they start is refused.
    emit finished(message);
    _setBusy(false);
}
