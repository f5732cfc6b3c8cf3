#pragma once

#include "database/sqlite_connection.h"
#include "models/ytdlp_types.h"

#include <QList>
#include <QPair>
#include <QString>

// The resolver's two cache tables, url_cache (streams) and metadata_cache. Each
// operation is one piece of SQL work for a DatabaseService::run job; `now` and
// `expiresAt` are the stored local-time text form (StreamExpiry::toText), computed
// by the caller so that every time rule reads the one injectable clock.
namespace YtDlpCacheStore {

// Rows kept in each table; older rows (by cached_at) are pruned beyond this.
inline constexpr int kRowLimit = 500;

void saveStream(SqliteConnection& db, const QString& url, const YtDlpResult& result,
                const QString& expiresAt);
void saveMetadata(SqliteConnection& db, const QString& url, const YtDlpMetadata& metadata,
                  const QString& expiresAt);

// Deletes expired rows, then the oldest rows beyond kRowLimit, in both tables.
void prune(SqliteConnection& db, const QString& now);

// The unexpired rows.
struct Loaded {
    QList<QPair<QString, YtDlpResult>> streams;
    QList<QPair<QString, YtDlpMetadata>> metadata;
};
Loaded load(SqliteConnection& db, const QString& now);

void deleteStream(SqliteConnection& db, const QString& url);
void clear(SqliteConnection& db);

} // namespace YtDlpCacheStore
