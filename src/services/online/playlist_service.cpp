/*
 * Imports YouTube playlists into the library, either whole or entry by entry, and deletes them.
 * Both imports first require a playlist id in the link, then let the fetcher run and write through
 * the playlist repository. The streaming one reports rows through callbacks and collects them in a
 * shared state, which afterwards decides between storing the full list, removing a partial import
 * and keeping an older playlist. Methods copy the repositories into their own frame before they
 * first wait, so they do not touch the service object after resuming.
 */
#include "services/online/playlist_service.h"

#include "services/online/playlist_links.h"
#include "services/online/ytdlp_playlist_fetcher.h"

#include <memory>

#include <QCoreApplication>

namespace {

const QString kYoutube = QStringLiteral("YOUTUBE");

// The link's playlist id, or the error for a link without one.
QString requirePlaylistId(const QString& url) {
    const auto id = PlaylistLinks::extractPlaylistId(url);
    if (!id)
        throw PlaylistException(
            QCoreApplication::translate("PlaylistService", "Invalid YouTube playlist URL."));
    return *id;
}

// What a streaming import has learned so far.
struct StreamState {
    // Empty until the playlist's row and its id are known; after a failure, an empty header means
    // there is nothing to remove.
    std::optional<PlaylistRow> header;
    // The library held the playlist before this import.
    bool storedBefore = false;
    // Gathered in order of arrival and written together once the stream has ended.
    QList<PlaylistVideoRow> videos;
};

} // namespace

PlaylistService::PlaylistService(DatabaseService& database)
    : _playlists(database)
    , _progress(database) {}

QCoro::Task<PlaylistWithVideos> PlaylistService::importPlaylist(QString url) const {
    // Copied before the first wait: the service object may be gone when it resumes.
    const PlaylistRepository playlists = _playlists;
    // Called for its exception alone, so a link without a list fails before the fetcher starts.
    // The id that is stored comes from the fetched data.
    requirePlaylistId(url);
    const PlaylistInfo info = co_await YtDlpPlaylistFetcher::fetchPlaylist(url);
    if (info.videos.isEmpty())
        throw PlaylistException(
            QCoreApplication::translate("PlaylistService", "No videos found in this playlist."));

    PlaylistRow playlist{.youtubePlaylistId = info.playlistId,
                         .title = PlaylistLinks::isYouTubeMix(info.playlistId)
                                      ? PlaylistLinks::mixApproximateLabel(info.title)
                                      : info.title,
                         .thumbnail = info.thumbnail,
                         .totalVideos = info.videos.size(),
                         .sourceType = kYoutube};
    QList<PlaylistVideoRow> videos;
    videos.reserve(info.videos.size());
    for (const PlaylistVideoInfo& video : info.videos) {
        // The size is read before the row is added, so positions run 0, 1, 2 and so on.
        videos.append({.youtubeVideoId = video.videoId,
                       .title = video.title,
                       .thumbnail = video.thumbnail,
                       .position = videos.size()});
    }
    // The rows were built before the id existed, so the playlist and its videos receive it
    // afterwards for the caller.
    const qint64 id = co_await playlists.storeImport(playlist, videos);
    playlist.id = id;
    for (PlaylistVideoRow& video : videos)
        video.playlistId = id;
    co_return PlaylistWithVideos{playlist, videos};
}

// Runs in three steps: the metadata callback fixes the header, the entry callback collects and
// reports videos, and the code after the stream stores the list or undoes the import. The callers'
// callbacks have therefore already seen rows that a later failure can discard.
QCoro::Task<> PlaylistService::importPlaylistStreaming(QString url, HeaderCallback onHeader,
                                                       VideoCallback onVideo) const {
    const PlaylistRepository playlists = _playlists;
    const QString linkId = requirePlaylistId(url);
    // Shared with the callbacks, which the fetcher calls while this frame waits.
    const auto state = std::make_shared<StreamState>();

    // Both callbacks are locals of this frame because a coroutine lambda reads its captures from
    // the closure object, which must outlive its waits. Their parameters are taken by value for
    // the same reason.
    const YtDlpPlaylistFetcher::MetaCallback onMeta =
        [state, playlists, linkId, onHeader](QString playlistId, QString title) -> QCoro::Task<> {
        // An empty id falls back to the one in the link, and an empty title to "Playlist"; for a
        // mix that becomes "Playlist (approximate mix)".
        PlaylistRow row{.youtubePlaylistId = playlistId.isEmpty() ? linkId : playlistId,
                        .title = title.isEmpty() ? QCoreApplication::translate("PlaylistService", "Playlist")
                                                 : title,
                        .sourceType = kYoutube};
        if (PlaylistLinks::isYouTubeMix(row.youtubePlaylistId))
            row.title = PlaylistLinks::mixApproximateLabel(row.title);
        // A stored playlist stays as it is until the new list is complete; a new one
        // is stored now, so that its videos can name it while they arrive.
        const std::optional<PlaylistRow> stored = co_await playlists.findByYoutubeId(row.youtubePlaylistId);
        // Recorded from a lookup made before the insert below, which would otherwise make a new
        // playlist look like an old one.
        state->storedBefore = stored.has_value();
        if (stored)
            row.id = stored->id;
        else
            row.id = co_await playlists.upsertPlaylist(row);
        // Set after the id is filled in, so code that finds a header can rely on its id.
        state->header = row;
        onHeader(row);
    };
    const YtDlpPlaylistFetcher::EntryCallback onEntry = [state, onVideo](QString videoId, QString title,
                                                                         int index) -> QCoro::Task<> {
        // Reads the header's id without a test, so the metadata callback must have finished before
        // the first entry arrives.
        const PlaylistVideoRow row{.playlistId = *state->header->id,
                                   .youtubeVideoId = videoId,
                                   .title = title,
                                   .thumbnail = PlaylistLinks::youtubeThumb(videoId),
                                   .position = index};
        state->videos.append(row);
        onVideo(row, index);
        co_return;
    };
    // The exception is carried out of the handlers because C++ does not allow co_await inside a
    // catch block, and the clean-up below has to wait for the database.
    std::exception_ptr failure;
    std::optional<QString> toolMessage;
    try {
        co_await YtDlpPlaylistFetcher::streamPlaylist(url, onMeta, onEntry);
    } catch (const PlaylistException& error) {
        // The text is kept apart from the exception so that a sentence can be added to it later;
        // other exception types have none to extend.
        toolMessage = error.message();
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Without a header this import has no playlist row to take back, so the error goes on as
        // it is.
        if (!state->header)
            std::rethrow_exception(failure);
        if (!state->storedBefore) {
            // Nothing of an import that did not finish is kept.
            co_await playlists.deletePlaylist(*state->header->id);
            std::rethrow_exception(failure);
        }
        if (!toolMessage)
            std::rethrow_exception(failure);
        // Joins the two sentences with one full stop: "Timed out." gets a space, "Timed out" gets
        // ". ".
        const QString separator =
            toolMessage->endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        throw PlaylistException(
            *toolMessage + separator +
            QCoreApplication::translate("PlaylistService", "The stored playlist was kept as it was."));
    }

    // The stream can end without an error and still never have delivered metadata.
    if (!state->header)
        throw PlaylistException(
            QCoreApplication::translate("PlaylistService", "Could not read this playlist."));
    const PlaylistRow complete = state->header->copyWith(
        {.thumbnail = state->videos.first().thumbnail, .totalVideos = state->videos.size()});
    // The collected list is written here, after the stream has succeeded, which is why a failure
    // above leaves an older list as it was.
    co_await playlists.storeImport(complete, state->videos);
}

QCoro::Task<> PlaylistService::deletePlaylist(qint64 id) const {
    const PlaylistRepository playlists = _playlists;
    const PlaylistProgressRepository progress = _progress;
    // Progress goes first: if clearing it throws, the playlist is still there and the deletion can
    // be repeated.
    co_await progress.clear(id);
    co_await playlists.deletePlaylist(id);
}
