/*
 * Keeps stream addresses and metadata per url in two tables. Saving replaces the entry, load()
 * returns what has not expired at `now`, and prune() deletes what has, then trims each table to
 * the row limit. Times are compared as text, so `now` and the stored expiry must use one format
 * that sorts chronologically. A NULL expiry means that the entry does not expire.
 */
#include "database/ytdlp_cache_repository.h"

namespace {

// An invalid QVariant is bound as NULL by SqliteConnection; optionalText() is the way back. Empty
// text stays distinct from an absent value in both directions.
QVariant orNull(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<QString> optionalText(const QVariant& value) {
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Deletes the expired rows of a table, then its oldest rows beyond the limit.
void pruneTable(SqliteConnection& db, const QString& table, const QString& now) {
    // A row expiring exactly at `now` counts as expired, matching the strict `>` in load().
    db.execute(QStringLiteral("DELETE FROM %1 WHERE expires_at IS NOT NULL AND expires_at <= ?").arg(table),
               {now});
    const auto row = db.selectOne(QStringLiteral("SELECT COUNT(*) as cnt FROM %1").arg(table));
    const qint64 count = row ? row->value(QStringLiteral("cnt")).toLongLong() : 0;
    // The check is essential: SQLite reads a negative LIMIT as no limit, so a table below
    // kRowLimit would be emptied. At kRowLimit + 3 rows, the three with the oldest cached_at go.
    if (count > YtDlpCacheRepository::kRowLimit) {
        db.execute(
            QStringLiteral("DELETE FROM %1 WHERE id IN (SELECT id FROM %1 ORDER BY cached_at ASC LIMIT ?)")
                .arg(table),
            {count - YtDlpCacheRepository::kRowLimit});
    }
}

const QString kStreams = QStringLiteral("url_cache");
const QString kMetadata = QStringLiteral("metadata_cache");

} // namespace

QCoro::Task<> YtDlpCacheRepository::saveStream(const QString& url, const YtDlpResult& result,
                                               const QString& expiresAt) const {
    return run([url, result, expiresAt](SqliteConnection& db) {
        // REPLACE deletes the conflicting row before inserting, so columns not named here get
        // their defaults instead of keeping old values.
        db.execute(QStringLiteral("INSERT OR REPLACE INTO url_cache (url, video_url, audio_url, expires_at) "
                                  "VALUES (?, ?, ?, ?)"),
                   {url, result.videoUrl, orNull(result.audioUrl), expiresAt});
    });
}

QCoro::Task<> YtDlpCacheRepository::saveMetadata(const QString& url, const YtDlpMetadata& metadata,
                                                 const QString& expiresAt) const {
    return run([url, metadata, expiresAt](SqliteConnection& db) {
        // A missing duration is stored as NULL, so load() can tell it from a duration of 0.
        db.execute(QStringLiteral("INSERT OR REPLACE INTO metadata_cache (url, title, thumbnail_url, "
                                  "duration_seconds, expires_at) VALUES (?, ?, ?, ?, ?)"),
                   {url, orNull(metadata.title), orNull(metadata.thumbnailUrl),
                    metadata.durationSeconds ? QVariant(*metadata.durationSeconds) : QVariant(), expiresAt});
    });
}

QCoro::Task<> YtDlpCacheRepository::prune(const QString& now) const {
    return run([now](SqliteConnection& db) {
        pruneTable(db, kStreams, now);
        pruneTable(db, kMetadata, now);
    });
}

// Filters by expiry itself, so the result is right even when prune() has not run. Ordering by id
// makes the sequence repeatable.
QCoro::Task<YtDlpCacheRepository::Loaded> YtDlpCacheRepository::load(const QString& now) const {
    return run([now](SqliteConnection& db) {
        Loaded loaded;
        const auto streams =
            db.select(QStringLiteral("SELECT url, video_url, audio_url FROM url_cache "
                                     "WHERE expires_at IS NULL OR expires_at > ? ORDER BY id"),
                      {now});
        loaded.streams.reserve(streams.size());
        for (const SqlRow& row : streams) {
            loaded.streams.append({row.value(QStringLiteral("url")).toString(),
                                   YtDlpResult{row.value(QStringLiteral("video_url")).toString(),
                                               optionalText(row.value(QStringLiteral("audio_url")))}});
        }
        const auto metadata =
            db.select(QStringLiteral("SELECT url, title, thumbnail_url, duration_seconds FROM "
                                     "metadata_cache WHERE expires_at IS NULL OR expires_at > ? "
                                     "ORDER BY id"),
                      {now});
        loaded.metadata.reserve(metadata.size());
        for (const SqlRow& row : metadata) {
            // Checked for validity before conversion, because toInt() would turn NULL into 0.
            const QVariant duration = row.value(QStringLiteral("duration_seconds"));
            loaded.metadata.append(
                {row.value(QStringLiteral("url")).toString(),
                 YtDlpMetadata{optionalText(row.value(QStringLiteral("title"))),
                               optionalText(row.value(QStringLiteral("thumbnail_url"))),
                               duration.isValid() ? std::optional<int>(duration.toInt()) : std::nullopt}});
        }
        return loaded;
    });
}

// Removes the stream entry alone; metadata saved for the same url stays.
QCoro::Task<> YtDlpCacheRepository::deleteStream(const QString& url) const {
    return run([url](SqliteConnection& db) {
        db.execute(QStringLiteral("DELETE FROM url_cache WHERE url = ?"), {url});
    });
}

// Empties both tables whatever the expiry of their rows.
QCoro::Task<> YtDlpCacheRepository::clear() const {
    return run([](SqliteConnection& db) {
        db.execute(QStringLiteral("DELETE FROM url_cache"));
        db.execute(QStringLiteral("DELETE FROM metadata_cache"));
    });
}
