#pragma once

#include "database/sqlite_connection.h"

#include <QList>
#include <optional>

// Runs a query and reads every result row as a `Row` record, in place.
template <typename Row>
QList<Row> readRows(SqliteConnection& db, const QString& sql, const QVariantList& args = {}) {
    QList<Row> rows;
    db.forEachRow(sql, args, [&rows](const SqlRowView& row) { rows.append(Row::fromMap(row)); });
    return rows;
}

// Runs a query and reads its first row as a `Row` record, or none.
template <typename Row>
std::optional<Row> firstRow(SqliteConnection& db, const QString& sql, const QVariantList& args = {}) {
    const auto row = db.selectOne(sql, args);
    if (!row)
        return std::nullopt;
    return Row::fromMap(*row);
}
