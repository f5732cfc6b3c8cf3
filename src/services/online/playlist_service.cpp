/*
 * Turns a playlist link into stored rows, either after the whole listing has been fetched or while
 * it is still arriving. Both imports check the link first, then store the playlist row, because
 * its database id is needed by the video rows and the progress row. The streaming import passes
 * its data through a shared StreamState: the header callback fills it, the entry callback reads
 * and extends it, and the final writes use it once the fetcher is done. Each operation works on
 * its own copies of the repositories.
 */
#include "services/online/playlist_service.h"

#include "services/online/playlist_links.h"
#include "services/online/ytdlp_playlist_fetcher.h"

#include <memory>

namespace {

const QString kYoutube = QStringLiteral("YOUTUBE");

// The link's playlist id, or the error for a link without one.
QString requirePlaylistId(const QString& url) {
    const auto id = PlaylistLinks::extractPlaylistId(url);
    if (!id)
        throw PlaylistException(QStringLiteral("Invalid YouTube playlist URL."));
    return *id;
}

// What a streaming import has learned so far.
struct StreamState {
    // Empty until the playlist row has been stored; once set, the row carries its database id.
    std::optional<PlaylistRow> header;
    QList<PlaylistVideoRow> videos;
};

} // namespace

PlaylistService::PlaylistService(DatabaseService& database)
    : m_playlists(database)
    , m_progress(database) {}

// The link is taken by value, so the coroutine frame owns it across the waits.
QCoro::Task<PlaylistWithVideos> PlaylistService::importPlaylist(QString url) const {
    // Copied before the first wait: the service object may be gone when it resumes.
    const PlaylistRepository playlists = m_playlists;
    const PlaylistProgressRepository progress = m_progress;
    // Called for its check alone: a link without a list id fails here, before the tool is run. The
    // stored id is the one the fetcher reports.
    requirePlaylistId(url);
    const PlaylistInfo info = co_await YtDlpPlaylistFetcher::fetchPlaylist(url);
    // Checked before the first write, so an empty result leaves the videos and progress of an
    // earlier import as they were.
    if (info.videos.isEmpty())
        throw PlaylistException(QStringLiteral("No videos found in this playlist."));

    PlaylistRow playlist{.youtubePlaylistId = info.playlistId,
                         .title = PlaylistLinks::isYouTubeMix(info.playlistId)
                                      ? PlaylistLinks::mixApproximateLabel(info.title)
                                      : info.title,
                         .thumbnail = info.thumbnail,
                         .totalVideos = info.videos.size(),
                         .sourceType = kYoutube};
    const qint64 id = co_await playlists.upsertPlaylist(playlist);
    // The row was built before its id was known, and the returned copy must carry it.
    playlist.id = id;

    QList<PlaylistVideoRow> videos;
    videos.reserve(info.videos.size());
    for (const PlaylistVideoInfo& video : info.videos) {
        // The position is the list's size before the append, so the videos are numbered 0, 1, 2 in
        // the order fetched.
        videos.append({.playlistId = id,
                       .youtubeVideoId = video.videoId,
                       .title = video.title,
                       .thumbnail = video.thumbnail,
                       .position = videos.size()});
    }
    co_await playlists.insertPlaylistVideos(id, videos);
    co_await progress.save(PlaylistProgressRow{.playlistId = id, .playbackPosition = 0});
    co_return PlaylistWithVideos{playlist, videos};
}

// The row is written twice: early, so that onHeader can report a database id, and again at the
// end, when the total and thumbnail are known.
QCoro::Task<> PlaylistService::importPlaylistStreaming(QString url, HeaderCallback onHeader,
                                                       VideoCallback onVideo) const {
    const PlaylistRepository playlists = m_playlists;
    const PlaylistProgressRepository progress = m_progress;
    // Kept as well as checked, as it stands in when the tool reports no playlist id.
    const QString linkId = requirePlaylistId(url);
    // Shared with the callbacks, which the fetcher calls while this frame waits.
    const auto state = std::make_shared<StreamState>();

    const YtDlpPlaylistFetcher::MetaCallback onMeta =
        [state, playlists, linkId, onHeader](QString playlistId, QString title) -> QCoro::Task<> {
        // Thumbnail and total are not known yet and stay at their defaults until the last upsert.
        PlaylistRow row{.youtubePlaylistId = playlistId.isEmpty() ? linkId : playlistId,
                        .title = title.isEmpty() ? QStringLiteral("Playlist") : title,
                        .sourceType = kYoutube};
        // Tested on the id finally chosen, so a mix recognised only by the link's id is labelled
        // too. With no title, such a mix becomes "Playlist (approximate mix)".
        if (PlaylistLinks::isYouTubeMix(row.youtubePlaylistId))
            row.title = PlaylistLinks::mixApproximateLabel(row.title);
        const qint64 id = co_await playlists.upsertPlaylist(row);
        row.id = id;
        // An earlier import's videos go now; the new ones are written at the end.
        co_await playlists.insertPlaylistVideos(id, {});
        // Set only after both writes have succeeded and before onHeader runs, so a header in the
        // state means a stored row.
        state->header = row;
        onHeader(row);
    };
    const YtDlpPlaylistFetcher::EntryCallback onEntry = [state, onVideo](QString videoId, QString title,
                                                                         int index) -> QCoro::Task<> {
        // Reads the header without a check, so the fetcher has to have completed onMeta before it
        // delivers an entry.
        const PlaylistVideoRow row{.playlistId = *state->header->id,
                                   .youtubeVideoId = videoId,
                                   .title = title,
                                   .thumbnail = PlaylistLinks::youtubeThumb(videoId),
                                   .position = index};
        state->videos.append(row);
        onVideo(row, index);
        co_return;
    };
    co_await YtDlpPlaylistFetcher::streamPlaylist(url, onMeta, onEntry);

    // No header means that onMeta never completed, so there is no row to attach videos to.
    if (!state->header)
        throw PlaylistException(QStringLiteral("Could not read this playlist."));
    const qint64 id = *state->header->id;
    // The collected videos are written in one call, not one by one as they arrive.
    co_await playlists.insertPlaylistVideos(id, state->videos);
    // The first video's thumbnail also serves as the playlist's.
    const PlaylistRow complete = state->header->copyWith(
        {.thumbnail = state->videos.first().thumbnail, .totalVideos = state->videos.size()});
    co_await playlists.upsertPlaylist(complete);
    co_await progress.save(PlaylistProgressRow{.playlistId = id, .playbackPosition = 0});
}

QCoro::Task<> PlaylistService::deletePlaylist(qint64 id) const {
    const PlaylistRepository playlists = m_playlists;
    const PlaylistProgressRepository progress = m_progress;
    co_await progress.clear(id);
    co_await playlists.deletePlaylist(id);
}
