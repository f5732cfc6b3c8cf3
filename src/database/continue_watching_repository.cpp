/*
 * Stores and reads back how far each video was played. Each method passes run() one lambda that
 * does its SQL on the connection it is given, and the caller awaits the returned task. The two
 * list queries skip rows at progress 95 or more, while forVideo() returns a row whatever its
 * progress. Nothing here deletes a row for being finished; it stays until clear() or the deletion
 * of its video.
 */
#include "database/continue_watching_repository.h"

#include "database/row_reading.h"
#include "models/iso_time.h"
#include "support/clock.h"

QCoro::Task<QList<ContinueWatchingEntry>> ContinueWatchingRepository::entries() const {
    return run([](SqliteConnection& db) {
        QList<ContinueWatchingEntry> result;
        // Both tables have a duration_seconds column, so the progress columns get a c_ prefix and
        // the video's own value keeps its plain name.
        db.forEachRow(
            QStringLiteral("SELECT v.*, c.position_seconds AS c_position, c.duration_seconds AS c_duration, "
                           "c.progress AS c_progress, c.last_watched AS c_last_watched "
                           "FROM videos v INNER JOIN continue_watching c ON c.video_id = v.id "
                           "WHERE c.progress < 95 ORDER BY c.last_watched DESC"),
            {}, [&result](const SqlRowView& row) {
                VideoRow video = VideoRow::fromMap(row);
                // Puts the prefixed columns back under their table names for fromMap(). The id
                // comes from the video, which the join makes equal to c.video_id.
                const ContinueWatchingRow progress = ContinueWatchingRow::fromMap(SqlRow{
                    {QStringLiteral("video_id"), video.id ? QVariant(*video.id) : QVariant()},
                    {QStringLiteral("position_seconds"), row.value(QLatin1String("c_position"))},
                    {QStringLiteral("duration_seconds"), row.value(QLatin1String("c_duration"))},
                    {QStringLiteral("progress"), row.value(QLatin1String("c_progress"))},
                    {QStringLiteral("last_watched"), row.value(QLatin1String("c_last_watched"))},
                });
                result.append({progress, std::move(video)});
            });
        return result;
    });
}

QCoro::Task<std::optional<ContinueWatchingRow>> ContinueWatchingRepository::forVideo(qint64 videoId) const {
    return run([videoId](SqliteConnection& db) {
        return firstRow<ContinueWatchingRow>(
            db, QStringLiteral("SELECT * FROM continue_watching WHERE video_id = ? LIMIT 1"), {videoId});
    });
}

QCoro::Task<> ContinueWatchingRepository::save(const ContinueWatchingRow& row) const {
    // The row is copied into the job and the time is taken when save() is called, not when the job
    // runs.
    return run([row, now = IsoTime::toUtcText(Clock::now())](SqliteConnection& db) {
        SqlRow map = row.toMap();
        const QString lastWatched = QStringLiteral("last_watched");
        // Without this the column default would fill in SQLite's own time text, and entries()
        // sorts this column as stored.
        if (!map.contains(lastWatched))
            map.insert(lastWatched, now);
        db.insert(QStringLiteral("continue_watching"), map, SqlConflict::Replace);
    });
}

QCoro::Task<> ContinueWatchingRepository::clear(qint64 videoId) const {
    return run([videoId](SqliteConnection& db) {
        db.execute(QStringLiteral("DELETE FROM continue_watching WHERE video_id = ?"), {videoId});
    });
}

QCoro::Task<QHash<qint64, ContinueWatchingRow>> ContinueWatchingRepository::progressByVideoId() const {
    return run([](SqliteConnection& db) {
        QHash<qint64, ContinueWatchingRow> result;
        // Keep this limit equal to the one in entries().
        for (const ContinueWatchingRow& row : readRows<ContinueWatchingRow>(
                 db, QStringLiteral("SELECT * FROM continue_watching WHERE progress < 95")))
            result.insert(row.videoId, row);
        return result;
    });
}
