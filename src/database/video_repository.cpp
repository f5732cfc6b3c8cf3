/*
 * Finds videos by source key and stores them under it, using the same lookup for both.
 */
#include "database/video_repository.h"

#include "database/row_reading.h"

namespace {
std::optional<VideoRow> videoBySourceKey(SqliteConnection& db, const QString& key) {
    return firstRow<VideoRow>(db, QStringLiteral("SELECT * FROM videos WHERE source_key = ? LIMIT 1"), {key});
}
} // namespace

QCoro::Task<std::optional<VideoRow>> VideoRepository::findBySourceKey(const QString& key) const {
    return run([key](SqliteConnection& db) { return videoBySourceKey(db, key); });
}

QCoro::Task<qint64> VideoRepository::upsertBySourceKey(const VideoRow& row) const {
    return run([row](SqliteConnection& db) {
        // Lookup and write share one transaction, so no other connection can insert the same key
        // between them.
        return db.transaction([&] {
            const auto found = videoBySourceKey(db, row.sourceKey);
            if (!found)
                return db.insert(QStringLiteral("videos"), row.toMap());
            const qint64 id = found->id.value(); // the primary key is never NULL
            // Updating in place keeps the row id, which a replacing insert would change.
            db.update(QStringLiteral("videos"), row.copyWith(id).toMap(), QStringLiteral("id = ?"), {id});
            return id;
        });
    });
}
