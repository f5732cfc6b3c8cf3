#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// One of the two user lists of videos, `favorites` and `watch_later`: the same two
// columns (video_id, added_at) and the same operations.
class VideoListRepository : public BaseRepository {
public:
    struct Table {
        const char* name;  // table name
        const char* alias; // its alias in the joined query
    };
    static constexpr Table kFavorites{"favorites", "f"};
    static constexpr Table kWatchLater{"watch_later", "w"};

    VideoListRepository(const Table& table, DatabaseService& database)
        : BaseRepository(database)
        , _table(table) {}
    VideoListRepository(const Table& table, SqliteConnection& connection)
        : BaseRepository(connection)
        , _table(table) {}

    // Adds the video; an existing entry keeps its added time.
    QCoro::Task<> add(qint64 videoId) const;
    QCoro::Task<> remove(qint64 videoId) const;
    // The listed videos, most recently added first.
    QCoro::Task<QList<VideoRow>> videos() const;

private:
    Table _table;
};

// Table `favorites`.
class FavoriteRepository : public VideoListRepository {
public:
    explicit FavoriteRepository(DatabaseService& database)
        : VideoListRepository(kFavorites, database) {}
    explicit FavoriteRepository(SqliteConnection& connection)
        : VideoListRepository(kFavorites, connection) {}
};

// Table `watch_later`.
class WatchLaterRepository : public VideoListRepository {
public:
    explicit WatchLaterRepository(DatabaseService& database)
        : VideoListRepository(kWatchLater, database) {}
    explicit WatchLaterRepository(SqliteConnection& connection)
        : VideoListRepository(kWatchLater, connection) {}

    // video id → the time it was added, in local time; rows whose time does not
    // parse are left out.
    QCoro::Task<QHash<qint64, QDateTime>> addedAtByVideoId() const;
};
