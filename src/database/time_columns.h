#pragma once

#include "database/sqlite_connection.h"

#include <QDateTime>
#include <QHash>

namespace TimeColumns {

// Runs `sql` (which selects video_id and the time column `column`) and maps each
// video id to its time in local time. Rows whose time is not text or does not
// parse are left out.
QHash<qint64, QDateTime> localTimesByVideoId(SqliteConnection& db, const QString& sql, const QString& column);

} // namespace TimeColumns
