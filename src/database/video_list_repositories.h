#pragma once

#include "database/db_models.h"
#include "database/base_repository.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// The two user lists of videos, `favorites` and `watch_later`: the same two
// columns (video_id, added_at) and the same operations.
namespace VideoListStatements {

struct Table {
    const char* name;  // table name
    const char* alias; // its alias in the joined query
};

void add(SqliteConnection& db, const Table& table, qint64 videoId);
void remove(SqliteConnection& db, const Table& table, qint64 videoId);
QList<VideoRow> videos(SqliteConnection& db, const Table& table);

} // namespace VideoListStatements

template <typename Derived> class VideoListRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Adds the video; an existing entry keeps its added time.
    QCoro::Task<> add(qint64 videoId) const {
        return run([videoId](SqliteConnection& db) { add(db, videoId); });
    }
    QCoro::Task<> remove(qint64 videoId) const {
        return run([videoId](SqliteConnection& db) { remove(db, videoId); });
    }
    // The listed videos, most recently added first.
    QCoro::Task<QList<VideoRow>> videos() const {
        return run([](SqliteConnection& db) { return videos(db); });
    }

    static void add(SqliteConnection& db, qint64 videoId) {
        VideoListStatements::add(db, Derived::kTable, videoId);
    }
    static void remove(SqliteConnection& db, qint64 videoId) {
        VideoListStatements::remove(db, Derived::kTable, videoId);
    }
    static QList<VideoRow> videos(SqliteConnection& db) {
        return VideoListStatements::videos(db, Derived::kTable);
    }
};

// Table `favorites`.
class FavoriteRepository : public VideoListRepository<FavoriteRepository> {
public:
    using VideoListRepository::VideoListRepository;
    static constexpr VideoListStatements::Table kTable{"favorites", "f"};
};

// Table `watch_later`.
class WatchLaterRepository : public VideoListRepository<WatchLaterRepository> {
public:
    using VideoListRepository::VideoListRepository;
    static constexpr VideoListStatements::Table kTable{"watch_later", "w"};

    // video id → the time it was added, in local time; rows whose time does not
    // parse are left out.
    QCoro::Task<QHash<qint64, QDateTime>> addedAtByVideoId() const;
    static QHash<qint64, QDateTime> addedAtByVideoId(SqliteConnection& db);
};
