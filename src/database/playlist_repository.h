#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <QList>
#include <optional>

// Tables `playlists` and `playlist_videos`. The videos of a playlist always sit
// at positions 0, 1, 2, … without gaps, in playlist order.
class PlaylistRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // One video offered to addVideosToPlaylist.
    struct NewVideo {
        QString sourceKey; // YouTube video id or local file path
        std::optional<QString> thumbnail;
        QString title;
    };

    // The playlists of one source type ("YOUTUBE" or "LOCAL"), newest first.
    QCoro::Task<QList<PlaylistRow>> listAll(const QString& sourceType) const;
    QCoro::Task<std::optional<PlaylistRow>> findById(qint64 id) const;
    QCoro::Task<std::optional<PlaylistRow>> findByYoutubeId(const QString& youtubePlaylistId) const;
    // Inserts the playlist, or refreshes the one with the same YouTube id; returns its id.
    QCoro::Task<qint64> upsertPlaylist(const PlaylistRow& row) const;
    // A new empty local playlist under the unique `key`; returns its id.
    QCoro::Task<qint64> createLocalPlaylist(const QString& title, const QString& key) const;
    // Deletes the playlist with its videos and progress.
    QCoro::Task<> deletePlaylist(qint64 id) const;
    // Replaces the playlist's videos with `rows`, stored in list order at positions
    // 0, 1, 2, … under `playlistId`. All or nothing.
    QCoro::Task<> insertPlaylistVideos(qint64 playlistId, const QList<PlaylistVideoRow>& rows) const;
    // Stores a complete import in one transaction: the playlist (inserted, or the one
    // with the same YouTube id updated), its videos replaced by `videos` as
    // insertPlaylistVideos does, and its progress back at the start. Returns its id.
    QCoro::Task<qint64> storeImport(const PlaylistRow& playlist, const QList<PlaylistVideoRow>& videos) const;
    QCoro::Task<std::optional<PlaylistWithVideos>> getPlaylistWithVideos(qint64 id) const;
    // The key of the playlist's first video.
    QCoro::Task<std::optional<QString>> firstVideoSourceKey(qint64 playlistId) const;
    // Appends a video unless the playlist already holds its key; true when added.
    // The first video's thumbnail becomes the playlist's thumbnail.
    QCoro::Task<bool> addVideoToPlaylist(qint64 playlistId, const QString& sourceKey,
                                         const std::optional<QString>& thumbnail, const QString& title) const;
    // Appends every video whose key the playlist does not hold yet (the first of
    // equal keys wins); returns the number added.
    QCoro::Task<int> addVideosToPlaylist(qint64 playlistId, const QList<NewVideo>& items) const;
    // Removes one video row and closes the gap; the playlist's count and thumbnail
    // follow its remaining videos.
    QCoro::Task<> removeVideoFromPlaylist(qint64 playlistId, qint64 videoRowId) const;
    // Moves a video row to `position` (clamped into the playlist) within its own
    // playlist; the rows between shift by one so positions stay without gaps. The
    // first video's thumbnail stays the playlist's thumbnail.
    QCoro::Task<> reorderVideo(qint64 playlistId, qint64 videoRowId, qint64 position) const;
    // Moves a video row to the end of another playlist (dropped there when that
    // playlist already holds its key).
    QCoro::Task<> moveVideoToPlaylist(qint64 sourcePlaylistId, qint64 targetPlaylistId,
                                      qint64 videoRowId) const;
};

// Table `playlist_progress`: one row per opened playlist.
class PlaylistProgressRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Inserts the playlist's row or updates the existing one.
    QCoro::Task<> save(const PlaylistProgressRow& row) const;
    QCoro::Task<> clear(qint64 playlistId) const;
};
