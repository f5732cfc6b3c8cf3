/*
 * Turns each playlist operation into SQL that runs in a callback handed to `run`, which receives
 * the connection. Operations that read before they write do both inside one transaction, so a
 * position or count taken from the tables still holds when it is used. Larger operations build a
 * repository over the connection they already have and unwrap the finished result with
 * completedResult, so their transactions nest. The shared rule is that a playlist's rows stand at
 * positions 0 … count − 1: appending uses the count as the next position, while removing and
 * reordering renumber first. `total_videos` and `thumbnail` on the playlist row are copies that
 * must be rewritten along with the video rows.
 */
#include "database/playlist_repository.h"

#include "database/row_reading.h"

#include <QSet>
#include <algorithm>

namespace {

// kWhereId has one placeholder; the argument list that follows it in each update call fills it.
const QString kPlaylists = QStringLiteral("playlists");
const QString kPlaylistVideos = QStringLiteral("playlist_videos");
const QString kWhereId = QStringLiteral("id = ?");

QList<PlaylistVideoRow> videosOf(SqliteConnection& db, qint64 playlistId) {
    return readRows<PlaylistVideoRow>(
        db, QStringLiteral("SELECT * FROM playlist_videos WHERE playlist_id = ? ORDER BY position ASC"),
        {playlistId});
}

// The number of video rows of the playlist. Positions run 0 … count − 1, so this
// is also the position of the next appended video.
qint64 videoCount(SqliteConnection& db, qint64 playlistId) {
    // COUNT(*) gives a row even for a playlist without videos, so 0 normally comes from the query
    // and not from the fallback.
    const auto row = db.selectOne(
        QStringLiteral("SELECT COUNT(*) AS c FROM playlist_videos WHERE playlist_id = ?"), {playlistId});
    return row ? row->value(QStringLiteral("c")).toLongLong() : 0;
}

// Numbers the playlist's rows 0 … count − 1 in their stored order and returns their
// ids in that order. Only rows out of place are written; ascending order means
// position i is always free when row i moves down to it.
QList<qint64> closeGaps(SqliteConnection& db, qint64 playlistId) {
    // Example: stored positions 0, 2, 3 make indexes 1 and 2 misplaced. The second row moves from
    // 2 to 1, which frees 2 for the third row.
    QList<qint64> ids;
    QList<qint64> misplaced;
    // The query is read to its end before anything is updated, so no row changes position while
    // the result ordered by position is still being walked.
    db.forEachRow(QStringLiteral("SELECT id, position FROM playlist_videos WHERE playlist_id = ? "
                                 "ORDER BY position ASC"),
                  {playlistId}, [&](const SqlRowView& row) {
                      // Before the append, ids.size() is the index of the current row and so the
                      // position it should have.
                      if (row.value(QLatin1String("position")).toLongLong() != ids.size())
                          misplaced.append(ids.size());
                      ids.append(row.value(QLatin1String("id")).toLongLong());
                  });
    for (const qint64 index : misplaced)
        db.update(kPlaylistVideos, {{QStringLiteral("position"), index}}, kWhereId, {ids.at(index)});
    return ids;
}

// Builds the row for an appended video. The id stays empty because the row is not stored yet; the
// caller must pass a free position, which is the current count or follows on from it.
SqlRow newVideoRow(qint64 playlistId, const QString& key, const QString& title,
                   const std::optional<QString>& thumbnail, qint64 position) {
    return PlaylistVideoRow{.id = std::nullopt,
                            .playlistId = playlistId,
                            .youtubeVideoId = key,
                            .title = title,
                            .thumbnail = thumbnail,
                            .position = position}
        .toMap();
}

} // namespace

QCoro::Task<QList<PlaylistRow>> PlaylistRepository::listAll(const QString& sourceType) const {
    // The argument is captured by value, here and in the methods below, so the callback does not
    // depend on the caller's reference still being alive when it runs.
    return run([sourceType](SqliteConnection& db) {
        return readRows<PlaylistRow>(
            db, QStringLiteral("SELECT * FROM playlists WHERE source_type = ? ORDER BY created_at DESC"),
            {sourceType});
    });
}

QCoro::Task<std::optional<PlaylistRow>> PlaylistRepository::findById(qint64 id) const {
    return run([id](SqliteConnection& db) {
        return firstRow<PlaylistRow>(db, QStringLiteral("SELECT * FROM playlists WHERE id = ? LIMIT 1"),
                                     {id});
    });
}

QCoro::Task<std::optional<PlaylistRow>>
PlaylistRepository::findByYoutubeId(const QString& youtubePlaylistId) const {
    return run([youtubePlaylistId](SqliteConnection& db) {
        return firstRow<PlaylistRow>(
            db, QStringLiteral("SELECT * FROM playlists WHERE youtube_playlist_id = ? LIMIT 1"),
            {youtubePlaylistId});
    });
}

QCoro::Task<qint64> PlaylistRepository::upsertPlaylist(const PlaylistRow& row) const {
    return run([row](SqliteConnection& db) {
        // Lookup and write share a transaction, so the answer to whether the playlist exists
        // cannot go stale before the insert or update.
        return db.transaction([&] {
            const auto found = completedResult(PlaylistRepository(db).findByYoutubeId(row.youtubePlaylistId));
            if (!found)
                return db.insert(kPlaylists, row.toMap());
            const qint64 id = found->id.value(); // the primary key is never NULL
            // The stored id replaces whatever id the caller's row carries. Video and progress rows
            // refer to the playlist by that id and would lose it if it changed.
            db.update(kPlaylists, row.copyWith({.id = id}).toMap(), kWhereId, {id});
            return id;
        });
    });
}

QCoro::Task<qint64> PlaylistRepository::createLocalPlaylist(const QString& title, const QString& key) const {
    return run([title, key](SqliteConnection& db) {
        // The key goes into the same column as a YouTube playlist id, so findByYoutubeId finds
        // local playlists too. Unlike upsertPlaylist this is a plain insert: an existing playlist
        // with the same key is not looked up or updated.
        const PlaylistRow row{.youtubePlaylistId = key,
                              .title = title,
                              .totalVideos = 0,
                              .sourceType = QStringLiteral("LOCAL")};
        return db.insert(kPlaylists, row.toMap());
    });
}

QCoro::Task<> PlaylistRepository::deletePlaylist(qint64 id) const {
    return run([id](SqliteConnection& db) {
        // The statement names only the playlist's own row. That its videos and progress go too
        // rests on the database schema, not on this code.
        db.execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {id});
    });
}

QCoro::Task<> PlaylistRepository::insertPlaylistVideos(qint64 playlistId,
                                                       const QList<PlaylistVideoRow>& rows) const {
    return run([playlistId, rows](SqliteConnection& db) {
        db.transaction([&] {
            // The old rows go first, which frees positions 0, 1, 2, … for the new ones. With an
            // empty `rows` the playlist simply ends up without videos. `total_videos` is not
            // touched here; it has to come from the playlist row the caller stores.
            db.execute(QStringLiteral("DELETE FROM playlist_videos WHERE playlist_id = ?"), {playlistId});
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // A copy is needed because the list is const. Its playlist and position are then
                // overwritten, so incoming positions 5, 5, 9 are stored as 0, 1, 2 and only the
                // list order counts.
                PlaylistVideoRow row = rows.at(i);
                row.playlistId = playlistId;
                row.position = i;
                db.insert(kPlaylistVideos, row.toMap());
            }
        });
    });
}

QCoro::Task<qint64> PlaylistRepository::storeImport(const PlaylistRow& playlist,
                                                    const QList<PlaylistVideoRow>& videos) const {
    return run([playlist, videos](SqliteConnection& db) {
        return db.transaction([&] {
            // The three calls below work on this connection inside the surrounding transaction, so
            // a failure in a later one also undoes the earlier ones. The playlist must be stored
            // first, because the other two need its id.
            const PlaylistRepository here(db);
            const qint64 id = completedResult(here.upsertPlaylist(playlist));
            completedResult(here.insertPlaylistVideos(id, videos));
            // A repeated import keeps the playlist's id, so its old progress row would survive and
            // point into the replaced list. Saving position 0 overwrites it.
            completedResult(PlaylistProgressRepository(db).save(
                PlaylistProgressRow{.playlistId = id, .playbackPosition = 0}));
            return id;
        });
    });
}

QCoro::Task<std::optional<PlaylistWithVideos>> PlaylistRepository::getPlaylistWithVideos(qint64 id) const {
    return run([id](SqliteConnection& db) -> std::optional<PlaylistWithVideos> {
        auto playlist = completedResult(PlaylistRepository(db).findById(id));
        // An unknown id gives no value, whereas a known playlist without videos gives a value with
        // an empty list.
        if (!playlist)
            return std::nullopt;
        return PlaylistWithVideos{*std::move(playlist), videosOf(db, id)};
    });
}

QCoro::Task<std::optional<QString>> PlaylistRepository::firstVideoSourceKey(qint64 playlistId) const {
    return run([playlistId](SqliteConnection& db) -> std::optional<QString> {
        const auto row = db.selectOne(QStringLiteral("SELECT youtube_video_id FROM playlist_videos "
                                                     "WHERE playlist_id = ? ORDER BY position ASC LIMIT 1"),
                                      {playlistId});
        // An empty playlist and an unknown playlist id both end here, so the caller cannot tell
        // them apart.
        if (!row)
            return std::nullopt;
        return row->value(QStringLiteral("youtube_video_id")).toString();
    });
}

QCoro::Task<bool> PlaylistRepository::addVideoToPlaylist(qint64 playlistId, const QString& sourceKey,
                                                         const std::optional<QString>& thumbnail,
                                                         const QString& title) const {
    return run([=](SqliteConnection& db) {
        return db.transaction([&] {
            // The key is looked up within this playlist only; the same video may sit in several
            // playlists.
            const auto existing =
                db.selectOne(QStringLiteral("SELECT id FROM playlist_videos "
                                            "WHERE playlist_id = ? AND youtube_video_id = ? LIMIT 1"),
                             {playlistId, sourceKey});
            if (existing)
                return false;
            // Read before the insert, n is both the new row's position and the old count. The new
            // total is therefore n + 1, computed from the rows and not from the stored
            // `total_videos`.
            const qint64 n = videoCount(db, playlistId);
            db.insert(kPlaylistVideos, newVideoRow(playlistId, sourceKey, title, thumbnail, n));
            SqlRow changes{{QStringLiteral("total_videos"), n + 1}};
            // A first video without a thumbnail leaves the playlist's thumbnail as it was.
            if (n == 0 && thumbnail)
                changes.insert(QStringLiteral("thumbnail"), *thumbnail);
            db.update(kPlaylists, changes, kWhereId, {playlistId});
            return true;
        });
    });
}

QCoro::Task<int> PlaylistRepository::addVideosToPlaylist(qint64 playlistId,
                                                         const QList<NewVideo>& items) const {
    return run([playlistId, items](SqliteConnection& db) {
        if (items.isEmpty())
            return 0;
        return db.transaction([&] {
            // Starts as the keys already stored and grows with each accepted item, so one check
            // catches both stored videos and repeats within `items`. Example: the playlist holds A
            // and is offered B, A, B, C. B and C are selected, go to positions 1 and 2, the total
            // becomes 3 and the result is 2.
            QSet<QString> present;
            const QString key = QStringLiteral("youtube_video_id");
            for (const SqlRow& row : db.select(
                     QStringLiteral("SELECT youtube_video_id FROM playlist_videos WHERE playlist_id = ?"),
                     {playlistId}))
                present.insert(row.value(key).toString());

            QList<NewVideo> selected;
            for (const NewVideo& item : items) {
                if (present.contains(item.sourceKey))
                    continue;
                present.insert(item.sourceKey);
                selected.append(item);
            }
            // Nothing new was offered, so the playlist row is not written either.
            if (selected.isEmpty())
                return 0;

            const qint64 n = videoCount(db, playlistId);
            for (qsizetype i = 0; i < selected.size(); ++i) {
                const NewVideo& item = selected.at(i);
                db.insert(kPlaylistVideos,
                          newVideoRow(playlistId, item.sourceKey, item.title, item.thumbnail, n + i));
            }
            db.update(kPlaylists, {{QStringLiteral("total_videos"), n + selected.size()}}, kWhereId,
                      {playlistId});
            // The cast gives this return the same type as the plain 0 above, which the lambda's
            // deduced return type requires.
            return int(selected.size());
        });
    });
}

QCoro::Task<> PlaylistRepository::removeVideoFromPlaylist(qint64 playlistId, qint64 videoRowId) const {
    return run([=](SqliteConnection& db) {
        db.transaction([&] {
            // Both ids must match, so a row of another playlist is not deleted. The steps below
            // run either way and merely renumber and recount what is there.
            db.execute(QStringLiteral("DELETE FROM playlist_videos WHERE id = ? AND playlist_id = ?"),
                       {videoRowId, playlistId});
            closeGaps(db, playlistId);
            const QList<PlaylistVideoRow> remaining = videosOf(db, playlistId);
            // The first remaining video decides. If there is none, or it has no thumbnail, the
            // null QVariant below clears the playlist's thumbnail.
            const std::optional<QString> thumbnail =
                remaining.isEmpty() ? std::nullopt : remaining.constFirst().thumbnail;
            db.update(kPlaylists,
                      {{QStringLiteral("total_videos"), qint64(remaining.size())},
                       {QStringLiteral("thumbnail"), thumbnail ? QVariant(*thumbnail) : QVariant()}},
                      kWhereId, {playlistId});
        });
    });
}

QCoro::Task<> PlaylistRepository::reorderVideo(qint64 playlistId, qint64 videoRowId, qint64 position) const {
    return run([=](SqliteConnection& db) {
        db.transaction([&] {
            // Closing the gaps first makes a row's index in `ids` equal to its stored position.
            // All the position arithmetic below depends on that.
            const QList<qint64> ids = closeGaps(db, playlistId);
            const qint64 from = ids.indexOf(videoRowId);
            if (from < 0)
                return;
            // The row was found, so the list holds at least one id and the clamp's upper bound is
            // not below 0. In a playlist of five, position 99 becomes 4 and −3 becomes 0.
            const qint64 to = std::clamp<qint64>(position, 0, ids.size() - 1);
            if (from == to)
                return;
            const auto place = [&](qint64 at) {
                db.update(kPlaylistVideos, {{QStringLiteral("position"), at}}, kWhereId, {videoRowId});
            };
            // The rows between shift by one in two passes: first each to a negative
            // position of its own (p → −p − 2, below the parked −1), so that no row
            // meets a position still held, then from there to its new place.
            place(-1);
            const bool down = from < to;
            // Moving down from 1 to 3: the rows at 2 and 3 go to −4 and −5, then by −p − 3 to 1
            // and 2, and the moved row takes 3. Moving up from 3 to 1: the rows at 1 and 2 go to
            // −3 and −4, then by −p − 1 to 2 and 3, and the moved row takes 1.
            db.execute(QStringLiteral("UPDATE playlist_videos SET position = -position - 2 "
                                      "WHERE playlist_id = ? AND position BETWEEN ? AND ?"),
                       {playlistId, down ? from + 1 : to, down ? to : from - 1});
            // The condition `position <= -2` picks exactly the rows shifted above and passes over
            // the moved row, which is parked at −1.
            db.execute(down ? QStringLiteral("UPDATE playlist_videos SET position = -position - 3 "
                                             "WHERE playlist_id = ? AND position <= -2")
                            : QStringLiteral("UPDATE playlist_videos SET position = -position - 1 "
                                             "WHERE playlist_id = ? AND position <= -2"),
                       {playlistId});
            place(to);
            // Position 0 changes hands only when the move starts or ends there. Both uses of ?1
            // share the single bound id, and a first video without a thumbnail sets the playlist's
            // to NULL.
            if (from == 0 || to == 0)
                db.execute(QStringLiteral("UPDATE playlists SET thumbnail = (SELECT thumbnail FROM "
                                          "playlist_videos WHERE playlist_id = ?1 AND position = 0) "
                                          "WHERE id = ?1"),
                           {playlistId});
        });
    });
}

QCoro::Task<> PlaylistRepository::moveVideoToPlaylist(qint64 sourcePlaylistId, qint64 targetPlaylistId,
                                                      qint64 videoRowId) const {
    return run([=](SqliteConnection& db) {
        db.transaction([&] {
            // The row is read before the removal deletes it, because its key, title and thumbnail
            // are needed for the new row.
            const auto row = firstRow<PlaylistVideoRow>(
                db, QStringLiteral("SELECT * FROM playlist_videos WHERE id = ? LIMIT 1"), {videoRowId});
            if (!row)
                return;
            const PlaylistRepository here(db);
            // The removal must come before the add. With the same playlist as source and target,
            // the add would otherwise find the key still present and skip it; in this order the
            // video moves to the end.
            completedResult(here.removeVideoFromPlaylist(sourcePlaylistId, videoRowId));
            completedResult(
                here.addVideoToPlaylist(targetPlaylistId, row->youtubeVideoId, row->thumbnail, row->title));
        });
    });
}

QCoro::Task<> PlaylistProgressRepository::save(const PlaylistProgressRow& row) const {
    return run([row](SqliteConnection& db) {
        db.transaction([&] {
            const QString table = QStringLiteral("playlist_progress");
            const auto existing =
                db.selectOne(QStringLiteral("SELECT id FROM playlist_progress WHERE playlist_id = ? LIMIT 1"),
                             {row.playlistId});
            // The row is addressed by playlist and not by its own id, so a caller such as
            // storeImport can save progress without knowing whether a row exists.
            if (existing)
                db.update(table, row.toMap(), QStringLiteral("playlist_id = ?"), {row.playlistId});
            else
                db.insert(table, row.toMap());
        });
    });
}

QCoro::Task<> PlaylistProgressRepository::clear(qint64 playlistId) const {
    return run([playlistId](SqliteConnection& db) {
        db.execute(QStringLiteral("DELETE FROM playlist_progress WHERE playlist_id = ?"), {playlistId});
    });
}
