/*
 * Reads one time per video from a query, streaming the rows; if a video id comes up twice, its
 * later parseable row wins.
 */
#include "database/time_columns.h"

#include "models/iso_time.h"

namespace TimeColumns {

QHash<qint64, QDateTime> localTimesByVideoId(SqliteConnection& db, const QString& sql,
                                             const QString& column) {
    QHash<qint64, QDateTime> times;
    // QLatin1String only points at these bytes, so the array must live until the query ends.
    const QByteArray columnName = column.toLatin1();
    db.forEachRow(sql, {}, [&](const SqlRowView& row) {
        const QVariant value = row.value(QLatin1String(columnName));
        if (value.typeId() != QMetaType::QString)
            return;
        if (const auto time = IsoTime::parse(value.toString()))
            times.insert(row.value(QLatin1String("video_id")).toLongLong(), IsoTime::toLocal(*time));
    });
    return times;
}

} // namespace TimeColumns
