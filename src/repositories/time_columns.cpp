/*
 * Runs a query and collects one text time column as local times, keyed by each row's video_id.
 */
#include "repositories/time_columns.h"

#include "models/iso_time.h"

namespace TimeColumns {

QHash<qint64, QDateTime> localTimesByVideoId(SqliteConnection& db, const QString& sql,
                                             const QString& column) {
    QHash<qint64, QDateTime> times;
    const QString videoId = QStringLiteral("video_id");
    for (const SqlRow& row : db.select(sql)) {
        const QVariant value = row.value(column);
        if (value.typeId() != QMetaType::QString)
            continue;
        // Text that does not parse adds no entry; when a video_id repeats, the last row that
        // parses wins.
        if (const auto time = IsoTime::parse(value.toString()))
            times.insert(row.value(videoId).toLongLong(), time->toLocalTime());
    }
    return times;
}

} // namespace TimeColumns
