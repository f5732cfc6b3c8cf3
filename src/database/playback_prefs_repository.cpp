#include "database/playback_prefs_repository.h"

QCoro::Task<std::optional<PlaybackPrefsRow>> PlaybackPrefsRepository::forVideo(qint64 videoId) const {
    return run([videoId](SqliteConnection& db) { return forVideo(db, videoId); });
}

QCoro::Task<> PlaybackPrefsRepository::save(const PlaybackPrefsRow& row) const {
    return run([row](SqliteConnection& db) { save(db, row); });
}

QCoro::Task<QSet<QString>> PlaybackPrefsRepository::allReferencedSubtitlePaths() const {
    return run([](SqliteConnection& db) { return allReferencedSubtitlePaths(db); });
}

std::optional<PlaybackPrefsRow> PlaybackPrefsRepository::forVideo(SqliteConnection& db, qint64 videoId) {
    const auto row =
        db.selectOne(QStringLiteral("SELECT * FROM playback_prefs WHERE video_id = ? LIMIT 1"), {videoId});
    if (!row)
        return std::nullopt;
    return PlaybackPrefsRow::fromMap(*row);
}

void PlaybackPrefsRepository::save(SqliteConnection& db, const PlaybackPrefsRow& row) {
    db.insert(QStringLiteral("playback_prefs"), row.toMap(), SqlConflict::Replace);
}

QSet<QString> PlaybackPrefsRepository::allReferencedSubtitlePaths(SqliteConnection& db) {
    QSet<QString> paths;
    const QString column = QStringLiteral("subtitle_file");
    for (const SqlRow& row :
         db.select(QStringLiteral("SELECT subtitle_file FROM playback_prefs "
                                  "WHERE subtitle_file IS NOT NULL AND subtitle_file != ?"),
                   {QStringLiteral("")}))
        paths.insert(row.value(column).toString());
    return paths;
}
