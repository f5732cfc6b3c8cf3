/*
 * Plays playlists through the playback orchestrator and keeps a list model showing the queue while
 * a playlist is active. A stored playlist becomes the queue as a whole. A pasted link that names a
 * video plays that video first, and the playlist's rows grow the queue around it as they arrive.
 * The request counter ties the pasted-link and refresh coroutines together: clearing or starting a
 * play raises it, and after waiting they give up if their number is no longer current. Queue
 * changes come back through the orchestrator's signal, which refills the model and looks up
 * missing thumbnails of local files.
 */
#include "app/playlist_playback.h"

#include "app/log_categories.h"
#include "app/playback_orchestrator.h"
#include "database/playlist_repository.h"
#include "services/online/online_link_rules.h"
#include "services/online/playlist_links.h"
#include "services/online/playlist_service.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/async.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace {
// YouTube video ids use only letters, digits, "-" and "_", so a slash or backslash marks the key
// as a file path.
bool isLocalKey(const QString& key) {
    return key.contains(QLatin1Char('\\')) || key.contains(QLatin1Char('/'));
}

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// A local file its playlist stores without a thumbnail.
bool lacksThumbnail(const VideoItem& item) {
    // The test for a path comes with the rest, so callers may dereference `item.path` once this
    // returns true.
    return item.sourceType == VideoSourceType::local && item.path &&
           (!item.thumbnailPath || item.thumbnailPath->isEmpty());
}
} // namespace

PlaylistPlayback::PlaylistPlayback(PlaybackOrchestrator& playback, DatabaseService& database, QObject* parent)
    : QObject(parent)
    , _playback(playback)
    , _database(database)
    , _queueModel(new VideoListModel(this)) {
    // Both directions of the link: a changed queue refills the model, and a play that made its own
    // queue ends the active playlist here.
    connect(&_playback, &PlaybackOrchestrator::queueChanged, this, &PlaylistPlayback::_syncQueue);
    connect(&_playback, &PlaybackOrchestrator::queueLeftPlaylist, this, &PlaylistPlayback::clear);
}

// A local row uses its path as both id and path. An online row gets a prefix, so the key abc
// becomes the id pl_abc; importAndPlayPlaylist builds the same form, which lets a playing video be
// matched with its row later.
VideoItem PlaylistPlayback::playlistVideoToItem(const PlaylistVideoRow& row) {
    if (isLocalKey(row.youtubeVideoId))
        return VideoItem{.id = row.youtubeVideoId,
                         .title = row.title,
                         .sourceType = VideoSourceType::local,
                         .path = row.youtubeVideoId,
                         .thumbnailPath = row.thumbnail};
    return VideoItem{.id = QStringLiteral("pl_") + row.youtubeVideoId,
                     .title = row.title,
                     .sourceType = VideoSourceType::youtube,
                     .path = PlaylistLinks::watchUrl(row.youtubeVideoId),
                     .thumbnailPath = row.thumbnail};
}

QList<VideoItem> PlaylistPlayback::_itemsOf(const QList<PlaylistVideoRow>& rows) {
    QList<VideoItem> items;
    items.reserve(rows.size());
    for (const PlaylistVideoRow& row : rows)
        items.append(playlistVideoToItem(row));
    return items;
}

void PlaylistPlayback::_announce() {
    const Announced now{.hasActivePlaylist = hasActivePlaylist(),
                        .activePlaylistId = activePlaylistId(),
                        .title = title(),
                        .refreshable = refreshable(),
                        .loading = loading()};
    // The new values are stored before the first signal, so a slot that leads back here compares
    // against them and does not announce the same change twice.
    const Announced before = std::exchange(_announced, now);
    if (now.hasActivePlaylist != before.hasActivePlaylist)
        emit hasActivePlaylistChanged();
    if (now.activePlaylistId != before.activePlaylistId)
        emit activePlaylistIdChanged();
    if (now.title != before.title)
        emit titleChanged();
    if (now.refreshable != before.refreshable)
        emit refreshableChanged();
    if (now.loading != before.loading)
        emit loadingChanged();
}

// Without an active playlist the model is emptied, even though the orchestrator may still hold a
// queue. The items are a copy: thumbnails filled in here never reach the orchestrator's queue, so
// the ones already found must be put back on every sync.
void PlaylistPlayback::_syncQueue() {
    QList<VideoItem> items = _activePlaylist ? _playback.queue() : QList<VideoItem>{};
    for (VideoItem& item : items) {
        if (!lacksThumbnail(item))
            continue;
        if (const auto found = _thumbnailOf.constFind(*item.path); found != _thumbnailOf.cend())
            item.thumbnailPath = *found;
    }
    _queueModel->setItems(std::move(items));
    _askForThumbnails();
}

// Setting the service does not look up anything for the items already shown; that waits for the
// next _syncQueue.
void PlaylistPlayback::setThumbnailService(ThumbnailService* thumbnails) {
    _thumbnails = thumbnails;
}

void PlaylistPlayback::_askForThumbnails() {
    if (!_thumbnails)
        return;
    for (const VideoItem& item : _queueModel->items()) {
        if (!lacksThumbnail(item) || _askedForThumbnail.contains(*item.path))
            continue;
        // Marked before the lookup starts, because syncs can follow each other quickly while a
        // playlist arrives, and each would otherwise start another lookup for the same file. A
        // file for which nothing was found stays marked too.
        _askedForThumbnail.insert(*item.path);
        corvanel::detach(_fetchThumbnail(*item.path), lcApp, "[VideoPlayerApp] Finding a thumbnail failed:");
    }
}

// Takes the path by value, since the item it came from may be gone by the time the lookup resumes.
// The result is kept in _thumbnailOf for later syncs and also put on the row shown now, unless
// that row has gained a thumbnail meanwhile.
QCoro::Task<> PlaylistPlayback::_fetchThumbnail(QString videoPath) {
    QPointer<PlaylistPlayback> self(this);
    const std::optional<QString> thumbnail = co_await _thumbnails->getThumbnail(videoPath);
    if (!self || !thumbnail)
        co_return;
    _thumbnailOf.insert(videoPath, *thumbnail);
    _queueModel->updateVideo(videoPath, [&](VideoItem& shown) {
        if (lacksThumbnail(shown))
            shown.thumbnailPath = *thumbnail;
    });
}

// Refills the model only when a playlist becomes active or stops being so. Going from one playlist
// straight to another leaves the old rows until the queue itself changes, so callers replace the
// queue afterwards.
void PlaylistPlayback::_setActive(std::optional<PlaylistRow> playlist) {
    const bool wasActive = hasActivePlaylist();
    _activePlaylist = std::move(playlist);
    _playback.setQueueFromPlaylist(hasActivePlaylist());
    if (wasActive != hasActivePlaylist())
        _syncQueue();
    _announce();
}

// Raising the request number makes an import or refresh still under way drop its result instead of
// bringing the playlist back. What plays and the queue stay as they are.
void PlaylistPlayback::clear() {
    ++_request;
    _playlistLoading = false;
    _setActive(std::nullopt);
}

// --- Stored playlists ---

void PlaylistPlayback::playStoredPlaylist(const PlaylistWithVideos& playlist, int startIndex) {
    // An empty playlist returns before the request number is raised, so whatever is playing or
    // loading carries on.
    if (playlist.videos.isEmpty())
        return;
    ++_request;
    _playlistLoading = false;
    // Active before the queue changes, so the sidebar's list follows the new queue.
    _setActive(playlist.playlist);
    _playback.playQueue(_itemsOf(playlist.videos), startIndex);
}

void PlaylistPlayback::playStoredPlaylist(qint64 playlistId, int startIndex) {
    corvanel::detach(_playStored(playlistId, startIndex), lcApp,
                     "[VideoPlayerApp] Playing a playlist failed:");
}

QCoro::Task<> PlaylistPlayback::_playStored(qint64 playlistId, int startIndex) {
    QPointer<PlaylistPlayback> self(this);
    const std::optional<PlaylistWithVideos> playlist =
        co_await PlaylistRepository(_database).getPlaylistWithVideos(playlistId);
    if (self && playlist)
        playStoredPlaylist(*playlist, startIndex);
}

// Ignored while the playlist is still arriving, as the queue is then being built from the incoming
// rows. Otherwise the index follows the current video to its new place: with A, B, C and B
// playing, an edit to B, A, C moves the index from 1 to 0 without interrupting playback.
void PlaylistPlayback::playlistEdited(const PlaylistWithVideos& playlist) {
    if (!_activePlaylist || _activePlaylist->id != playlist.playlist.id || _playlistLoading)
        return;
    _activePlaylist = playlist.playlist;
    QList<VideoItem> items = _itemsOf(playlist.videos);
    const QString currentId = _playback.currentVideoId();
    const auto current = std::find_if(items.cbegin(), items.cend(),
                                      [&](const VideoItem& item) { return item.id == currentId; });
    const int index = current != items.cend() ? int(current - items.cbegin()) : _playback.queueIndex();
    _playback.replaceQueue(std::move(items), index);
    _announce();
}

void PlaylistPlayback::playlistDeleted(qint64 playlistId) {
    if (_activePlaylist && _activePlaylist->id == playlistId)
        clear();
}

// --- Pasted links ---

void PlaylistPlayback::importAndPlayPlaylist(const QString& link) {
    const quint64 request = ++_request;
    // A link with a video parameter can start at once; one without it has nothing to play until
    // the whole playlist has been imported.
    const std::optional<QString> videoId = OnlineLinkRules::nonEmptyQueryParameter(link, QLatin1String("v"));
    if (!videoId) {
        corvanel::detach(_importAndPlay(link, request), lcApp,
                         "[VideoPlayerApp] Importing a playlist failed:");
        return;
    }
    // The video plays before its playlist is known.
    const VideoItem item{.id = QStringLiteral("pl_") + *videoId,
                         .title = tr("Loading…"),
                         .sourceType = VideoSourceType::youtube,
                         .path = PlaylistLinks::watchUrl(*videoId)};
    _playlistLoading = false;
    // playQueue leaves an active playlist in place, so the previous one has to be dropped
    // explicitly before this single video becomes the queue.
    _setActive(std::nullopt);
    _playback.playQueue({item}, 0);
    corvanel::detach(_attachPlaylistInBackground(link, *videoId, request), lcApp,
                     "[VideoPlayerApp] Attaching a playlist failed:");
}

QCoro::Task<> PlaylistPlayback::_importAndPlay(QString link, quint64 request) {
    QPointer<PlaylistPlayback> self(this);
    emit showAppSnackBar(tr("Loading playlist…"));
    try {
        const PlaylistWithVideos playlist = co_await PlaylistService(_database).importPlaylist(link);
        // `self` must be tested first: the request number is a member and may only be read while
        // the object lives.
        if (!self || request != _request)
            co_return;
        if (playlist.videos.isEmpty()) {
            emit showAppSnackBar(tr("No videos found in this playlist."));
            co_return;
        }
        playStoredPlaylist(playlist, 0);
    } catch (const PlaylistException& e) {
        if (self)
            emit self->showAppSnackBar(e.message());
    } catch (const std::exception& e) {
        if (self)
            emit self->showAppSnackBar(tr("Could not import playlist: %1").arg(errorText(e)));
    }
}

QCoro::Task<> PlaylistPlayback::_attachPlaylistInBackground(QString link, QString videoId, quint64 request) {
    QPointer<PlaylistPlayback> self(this);
    const auto current = [self, request] { return self && request == self->_request; };
    // Set before _setActive so that its announcement covers the placeholder playlist and the
    // loading state together.
    _playlistLoading = true;
    _setActive(PlaylistRow{
        .youtubePlaylistId = QString(), .title = loadingPlaylistTitle(), .sourceType = tr("YOUTUBE")});
    // Shared because the video callback is moved into the service, while the error handling below
    // still has to see whether anything arrived.
    auto arrived = std::make_shared<QList<VideoItem>>();
    const QString wantedId = tr("pl_") + videoId;
    // The service and the callbacks are named, not temporaries of the awaited
    // expression: GCC 12 mishandles the lifetime of such temporaries across a
    // suspension.
    const PlaylistService service(_database);
    // Captures a bare `this`, which is sound only because current() checks the guarded pointer
    // before any member is touched. A playlist is already active here, so swapping in the header
    // needs no model refill.
    PlaylistService::HeaderCallback onHeader = [this, current](const PlaylistRow& header) {
        if (!current())
            return;
        _activePlaylist = header;
        _announce();
    };
    // Each row replaces the queue with everything received so far. If the link named c and the
    // playlist is a, b, c, the index stays 0 after a and b, then becomes 2 when c arrives, and c's
    // real title replaces the loading text on the current video.
    PlaylistService::VideoCallback onVideo = [this, current, arrived, wantedId](const PlaylistVideoRow& row,
                                                                                int) {
        if (!current())
            return;
        arrived->append(playlistVideoToItem(row));
        // The search item has nothing but an id, so this finds a match only as long as VideoItem's
        // equality goes by id.
        const qsizetype found = arrived->indexOf(VideoItem{.id = wantedId});
        const int index = found >= 0 ? int(found) : _playback.queueIndex();
        _playback.replaceQueue(*arrived, index);
        if (found >= 0)
            _playback.replaceCurrentVideo(arrived->at(found));
    };
    try {
        co_await service.importPlaylistStreaming(link, std::move(onHeader), std::move(onVideo));
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << "[VideoPlayerApp] Background playlist import failed:" << e.what();
        // With no rows received the placeholder playlist is withdrawn; after a partial import the
        // rows that did arrive stay as the active playlist. Either way control goes on below to
        // end the loading state.
        if (current() && arrived->isEmpty())
            _setActive(std::nullopt);
    }
    // After a newer request the loading flag may belong to another import, so it must not be
    // cleared from here.
    if (!current())
        co_return;
    _playlistLoading = false;
    _announce();
}

// --- Refresh ---

void PlaylistPlayback::refreshActivePlaylist() {
    // refreshable() has to imply an active playlist, since _refresh dereferences it without a
    // check of its own.
    if (!refreshable())
        return;
    // Passes the request number without raising it: a later play or clear cancels the refresh, but
    // a refresh cancels nothing itself.
    corvanel::detach(_refresh(_request), lcApp, "[VideoPlayerApp] Refreshing a playlist failed:");
}

QCoro::Task<> PlaylistPlayback::_refresh(quint64 request) {
    QPointer<PlaylistPlayback> self(this);
    emit showAppSnackBar(tr("Refreshing playlist…"));
    // Built before the wait, because the active playlist may be replaced or cleared during it.
    const QString url = PlaylistLinks::playlistUrl(_activePlaylist->youtubePlaylistId);
    try {
        const PlaylistWithVideos playlist = co_await PlaylistService(_database).importPlaylist(url);
        // An empty answer is dropped as well, so the queue is not wiped by a refresh that brought
        // no videos.
        if (!self || request != _request || playlist.videos.isEmpty())
            co_return;
        _activePlaylist = playlist.playlist;
        _playback.replaceQueue(_itemsOf(playlist.videos), _playback.queueIndex());
        _announce();
        emit showAppSnackBar(tr("Playlist refreshed"));
    } catch (const std::exception& e) {
        if (self)
            emit self->showAppSnackBar(tr("Refresh failed: %1").arg(errorText(e)));
    }
}
