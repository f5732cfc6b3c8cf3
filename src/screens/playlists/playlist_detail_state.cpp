/*
 * Drives the screen of one opened playlist. Setting the playback object and the playlist id, in
 * either order, starts load(), which fills the video model and the title. Removing and moving
 * write to the database first and then go through _afterChange(), which reloads, updates the
 * active queue and emits changed(); reordering changes the model first and reloads only if the
 * write fails. The invokable methods start the coroutines detached, and each coroutine checks a
 * QPointer to this object after waiting, since the screen may close meanwhile.
 */
#include "playlist_detail_state.h"

#include "app/playlist_playback.h"
#include "database/playlist_repository.h"
#include "playlists_texts.h"
#include "screens/log_categories.h"
#include "services/online/playlist_links.h"
#include "support/async.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

PlaylistDetailState::PlaylistDetailState(QObject* parent)
    : QObject(parent)
    , _videos(new PlaylistVideoListModel(this))
    , _moveTargets(new PlaylistListModel(this)) {}

void PlaylistDetailState::setPlaylists(PlaylistPlayback* playlists) {
    if (_playlists == playlists)
        return;
    _playlists = playlists;
    emit playlistsChanged();
    _loadWhenReady();
}

void PlaylistDetailState::setResolver(YtDlpService* resolver) {
    if (_resolver == resolver)
        return;
    _resolver = resolver;
    emit resolverChanged();
}

void PlaylistDetailState::setPlaylistId(qint64 id) {
    if (_playlistId == id)
        return;
    _playlistId = id;
    emit playlistIdChanged();
    _loadWhenReady();
}

// Both setters call this because QML may assign the properties in any order; the load starts once
// both are present. Negative ids mean that no playlist is set.
void PlaylistDetailState::_loadWhenReady() {
    if (_playlists && _playlistId >= 0)
        corvanel::detach(load(), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistDetailState::load() {
    if (!_playlists)
        co_return;
    QPointer<PlaylistDetailState> self(this);
    // The id is remembered so that a result arriving after the screen has switched to another
    // playlist is dropped instead of overwriting the newer one.
    const qint64 id = _playlistId;
    const std::optional<PlaylistWithVideos> loaded =
        co_await PlaylistRepository(_playlists->database()).getPlaylistWithVideos(id);
    if (!self || id != _playlistId)
        co_return;
    // Reloads after an edit already hold a playlist, so they do not schedule the prefetches again.
    const bool first = !_playlist;
    // The title is derived from the playlist, so the old one must be read before the row is
    // replaced.
    const QString before = title();
    // A playlist that was not found leaves an empty title and an empty list, and play() then does
    // nothing.
    _playlist = loaded ? std::optional(loaded->playlist) : std::nullopt;
    _videos->setRows(loaded ? loaded->videos : QList<PlaylistVideoRow>{});
    if (title() != before)
        emit titleChanged();
    // Loading starts out true and is cleared by the first finished load; later reloads leave it
    // alone, so the view does not fall back to its loading state after an edit.
    if (std::exchange(_loading, false))
        emit loadingChanged();
    // With this object as the timer's context, the call is dropped if the screen is destroyed
    // before the delay ends.
    if (first)
        QTimer::singleShot(kPrewarmDelay, this, &PlaylistDetailState::_prewarmFirstVideos);
}

void PlaylistDetailState::_prewarmFirstVideos() {
    if (!_resolver)
        return;
    const QList<PlaylistVideoRow>& rows = _videos->rows();
    // Local files are skipped but still use up a place: if rows 0 and 3 are files, just rows 1 and
    // 2 are prefetched, even when row 4 is an online video.
    for (qsizetype i = 0; i < std::min<qsizetype>(kPrewarmCount, rows.size()); ++i) {
        if (!PlaylistVideoListModel::isLocalKey(rows.at(i).youtubeVideoId))
            _resolver->prefetch(PlaylistLinks::watchUrl(rows.at(i).youtubeVideoId));
    }
}

// Returns a copy, so callers can keep using the row after a wait during which the model may have
// been reset. An index outside the list gives nullopt, which the callers treat as nothing to do.
std::optional<PlaylistVideoRow> PlaylistDetailState::_rowAt(int index) const {
    if (index < 0 || index >= _videos->count())
        return std::nullopt;
    return _videos->rows().at(index);
}

void PlaylistDetailState::play(int index) {
    if (!_playlists || !_playlist || _videos->count() == 0)
        return;
    // The rows come from the model, not the database, so playback follows the order on screen.
    _playlists->playStoredPlaylist(PlaylistWithVideos{*_playlist, _videos->rows()}, index);
}

VideoItem PlaylistDetailState::videoAt(int index) const {
    const std::optional<PlaylistVideoRow> row = _rowAt(index);
    return row ? PlaylistPlayback::playlistVideoToItem(*row) : VideoItem{};
}

// The order matters: the reload has to finish first, because the queue is given the playlist and
// rows that it put in place.
QCoro::Task<> PlaylistDetailState::_afterChange() {
    QPointer<PlaylistDetailState> self(this);
    co_await load();
    if (!self)
        co_return;
    if (_playlists && _playlist)
        _playlists->playlistEdited(PlaylistWithVideos{*_playlist, _videos->rows()});
    emit changed();
}

void PlaylistDetailState::removeAt(int index) {
    corvanel::detach(remove(index), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistDetailState::remove(int index) {
    const std::optional<PlaylistVideoRow> row = _rowAt(index);
    if (!row || !_playlists)
        co_return;
    QPointer<PlaylistDetailState> self(this);
    // The row's own id identifies the entry, not its index, which may shift while the write is
    // under way.
    co_await PlaylistRepository(_playlists->database()).removeVideoFromPlaylist(_playlistId, *row->id);
    if (!self)
        co_return;
    co_await _afterChange();
    // The wait above may have outlived the screen, hence another check before the message is sent.
    if (self)
        emit self->showAppSnackBar(PlaylistsTexts::removedFromPlaylist());
}

void PlaylistDetailState::requestMove(int index) {
    corvanel::detach(offerMove(index), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistDetailState::offerMove(int index) {
    if (!_rowAt(index) || !_playlists || !_playlist)
        co_return;
    QPointer<PlaylistDetailState> self(this);
    // Listing by the source type of the open playlist keeps the targets to the same kind.
    const QList<PlaylistRow> all =
        co_await PlaylistRepository(_playlists->database()).listAll(_playlist->sourceType);
    if (!self)
        co_return;
    QList<PlaylistRow> targets;
    for (const PlaylistRow& row : all) {
        // The open playlist is in the listing too and is no target for its own video.
        if (row.id != _playlist->id)
            targets.append(row);
    }
    if (targets.isEmpty()) {
        emit showAppSnackBar(PlaylistsTexts::noOtherPlaylists());
        co_return;
    }
    // The model is filled before the signal, so a view that opens its menu in the handler finds
    // the targets there.
    _moveTargets->setRows(std::move(targets));
    emit moveTargetsOffered(index);
}

void PlaylistDetailState::moveToPlaylist(int index, qint64 targetPlaylistId) {
    corvanel::detach(moveTo(index, targetPlaylistId), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistDetailState::moveTo(int index, qint64 targetPlaylistId) {
    const std::optional<PlaylistVideoRow> row = _rowAt(index);
    if (!row || !_playlists)
        co_return;
    QPointer<PlaylistDetailState> self(this);
    co_await PlaylistRepository(_playlists->database())
        .moveVideoToPlaylist(_playlistId, targetPlaylistId, *row->id);
    if (!self)
        co_return;
    co_await _afterChange();
    if (self)
        emit self->showAppSnackBar(PlaylistsTexts::movedToPlaylist());
}

void PlaylistDetailState::moveRow(int from, int to) {
    corvanel::detach(reorder(from, to), lcPlaylists, PlaylistsTexts::LogTag);
}

QCoro::Task<> PlaylistDetailState::reorder(int from, int to) {
    const std::optional<PlaylistVideoRow> row = _rowAt(from);
    // Both ends are checked before the model changes, so a drop outside the list or onto the same
    // row writes nothing.
    if (!row || !_playlists || !_rowAt(to) || from == to)
        co_return;
    // The list shows the new order at once; the store and the queue follow.
    _videos->moveRow(from, to);
    // The queue gets the new order without waiting for the database.
    if (_playlist)
        _playlists->playlistEdited(PlaylistWithVideos{*_playlist, _videos->rows()});
    QPointer<PlaylistDetailState> self(this);
    bool stored = false;
    // The error is caught here rather than passed on, because the list already shows an order that
    // was not stored and has to be read again below.
    try {
        co_await PlaylistRepository(_playlists->database()).reorderVideo(_playlistId, *row->id, to);
        stored = true;
    } catch (const std::exception& e) {
        qCWarning(lcPlaylists).noquote() << PlaylistsTexts::LogTag << "Reordering failed:" << e.what();
    }
    if (!self)
        co_return;
    // A failed write shows the stored order again.
    if (stored)
        emit changed();
    else
        co_await _afterChange();
}
