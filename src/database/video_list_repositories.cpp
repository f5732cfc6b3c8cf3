/*
 * Builds the SQL for the list table named in `_table` and passes it to run() in a lambda that
 * receives the connection. The lambdas capture values, not the repository.
 */
#include "database/video_list_repositories.h"

#include "database/row_reading.h"
#include "database/time_columns.h"

QCoro::Task<> VideoListRepository::add(qint64 videoId) const {
    return run([table = QLatin1String(_table.name), videoId](SqliteConnection& db) {
        // Only video_id is given, so added_at is left to the table's definition.
        db.insert(table, {{QStringLiteral("video_id"), videoId}}, SqlConflict::Ignore);
    });
}

QCoro::Task<> VideoListRepository::remove(qint64 videoId) const {
    return run([sql = QStringLiteral("DELETE FROM %1 WHERE video_id = ?").arg(QLatin1String(_table.name)),
                videoId](SqliteConnection& db) { db.execute(sql, {videoId}); });
}

QCoro::Task<QList<VideoRow>> VideoListRepository::videos() const {
    // The inner join leaves out entries without a `videos` row; video_id settles the order of
    // equal times.
    return run([sql = QStringLiteral("SELECT v.* FROM videos v JOIN %1 %2 ON %2.video_id = v.id "
                                     "ORDER BY %2.added_at DESC, %2.video_id DESC")
                          .arg(QLatin1String(_table.name), QLatin1String(_table.alias))](
                   SqliteConnection& db) { return readRows<VideoRow>(db, sql); });
}

QCoro::Task<QHash<qint64, QDateTime>> WatchLaterRepository::addedAtByVideoId() const {
    return run([](SqliteConnection& db) {
        return TimeColumns::localTimesByVideoId(
            db, QStringLiteral("SELECT video_id, added_at FROM watch_later"), QStringLiteral("added_at"));
    });
}
