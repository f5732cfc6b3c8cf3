#pragma once

#include "database/sqlite_connection.h"

#include <QList>

// Runs a query and reads every result row as a `Row` record, in place.
template <typename Row>
QList<Row> readRows(SqliteConnection& db, const QString& sql, const QVariantList& args = {}) {
    QList<Row> rows;
    db.forEachRow(sql, args, [&rows](const SqlRowView& row) { rows.append(Row::fromMap(row)); });
    return rows;
}
