#pragma once

#include "database/db_models.h"
#include "database/playlist_repository.h"

#include <QCoroTask>
#include <functional>

// Copies YouTube playlists into the library and deletes playlists. Holds no state
// beyond its repositories: create one where needed. A running operation does not
// need the object any more, so a temporary service may start one and go.
class PlaylistService {
public:
    // Called once with the stored playlist row (with its database id).
    using HeaderCallback = std::function<void(const PlaylistRow& playlist)>;
    // Called for every video as it arrives, in order; index counts from 0.
    using VideoCallback = std::function<void(const PlaylistVideoRow& video, int index)>;

    explicit PlaylistService(DatabaseService& database);

    // Fetches the whole playlist named by the link's "list" parameter, then stores
    // it (replacing the videos of an earlier import) and resets its progress.
    // Fails with PlaylistException, or a database error.
    QCoro::Task<PlaylistWithVideos> importPlaylist(QString url) const;
    // Reports the playlist as soon as its first video arrives and each video as the
    // tool prints it. A playlist new to the library is stored at once, without
    // videos; the whole list (videos, total, thumbnail, progress) is written in one
    // transaction once the tool has finished well. An import that fails, is cut
    // short or overflows leaves a stored playlist exactly as it was and removes a
    // new one. Fails with PlaylistException, a database error or a callback's error.
    QCoro::Task<> importPlaylistStreaming(QString url, HeaderCallback onHeader, VideoCallback onVideo) const;
    // Clears the playlist's progress, then deletes it with its videos.
    QCoro::Task<> deletePlaylist(qint64 id) const;

private:
    PlaylistRepository _playlists;
    PlaylistProgressRepository _progress;
};
