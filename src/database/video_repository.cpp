#include "database/video_repository.h"

QCoro::Task<std::optional<VideoRow>> VideoRepository::findBySourceKey(const QString& key) const {
    return run([key](SqliteConnection& db) { return findBySourceKey(db, key); });
}

QCoro::Task<qint64> VideoRepository::upsertBySourceKey(const VideoRow& row) const {
    return run([row](SqliteConnection& db) { return upsertBySourceKey(db, row); });
}

std::optional<VideoRow> VideoRepository::findBySourceKey(SqliteConnection& db, const QString& key) {
    const auto row = db.selectOne(QStringLiteral("SELECT * FROM videos WHERE source_key = ? LIMIT 1"), {key});
    if (!row)
        return std::nullopt;
    return VideoRow::fromMap(*row);
}

qint64 VideoRepository::upsertBySourceKey(SqliteConnection& db, const VideoRow& row) {
    return db.transaction([&] {
        const auto found = findBySourceKey(db, row.sourceKey);
        if (!found)
            return db.insert(QStringLiteral("videos"), row.toMap());
        const qint64 id = found->id.value(); // the primary key is never NULL
        db.update(QStringLiteral("videos"), row.copyWith(id).toMap(), QStringLiteral("id = ?"), {id});
        return id;
    });
}
