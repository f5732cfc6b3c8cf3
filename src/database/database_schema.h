#pragma once

#include <QStringList>

class SqliteConnection;

// The library's schema: creation at the current version and the upgrade steps
// from every older version. Both run inside the caller's transaction.
namespace DatabaseSchema {

constexpr int kVersion = 7;

// Every CREATE TABLE statement in creation order, then the six indexes.
QStringList creationStatements();

void create(SqliteConnection& db);
void upgrade(SqliteConnection& db, int oldVersion, int newVersion);

} // namespace DatabaseSchema
