#include "database/video_list_repositories.h"

#include "database/row_reading.h"
#include "database/time_columns.h"

namespace VideoListStatements {

void add(SqliteConnection& db, const Table& table, qint64 videoId) {
    db.insert(QLatin1String(table.name), {{QStringLiteral("video_id"), videoId}}, SqlConflict::Ignore);
}

void remove(SqliteConnection& db, const Table& table, qint64 videoId) {
    db.execute(QStringLiteral("DELETE FROM %1 WHERE video_id = ?").arg(QLatin1String(table.name)), {videoId});
}

QList<VideoRow> videos(SqliteConnection& db, const Table& table) {
    const QString sql = QStringLiteral("SELECT v.* FROM videos v JOIN %1 %2 ON %2.video_id = v.id "
                                       "ORDER BY %2.added_at DESC, %2.video_id DESC")
                            .arg(QLatin1String(table.name), QLatin1String(table.alias));
    return readRows<VideoRow>(db, sql);
}

} // namespace VideoListStatements

QCoro::Task<QHash<qint64, QDateTime>> WatchLaterRepository::addedAtByVideoId() const {
    return run([](SqliteConnection& db) { return addedAtByVideoId(db); });
}

QHash<qint64, QDateTime> WatchLaterRepository::addedAtByVideoId(SqliteConnection& db) {
    return TimeColumns::localTimesByVideoId(db, QStringLiteral("SELECT video_id, added_at FROM watch_later"),
                                            QStringLiteral("added_at"));
}
