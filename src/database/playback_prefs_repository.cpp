/*
 * Stores the playback choices of each video and reads them back, every method as one job for run()
 * that holds its own copies of the arguments.
 */
#include "database/playback_prefs_repository.h"

#include "database/row_reading.h"

QCoro::Task<std::optional<PlaybackPrefsRow>> PlaybackPrefsRepository::forVideo(qint64 videoId) const {
    return run([videoId](SqliteConnection& db) {
        return firstRow<PlaybackPrefsRow>(
            db, QStringLiteral("SELECT * FROM playback_prefs WHERE video_id = ? LIMIT 1"), {videoId});
    });
}

QCoro::Task<> PlaybackPrefsRepository::save(const PlaybackPrefsRow& row) const {
    return run([row](SqliteConnection& db) {
        db.insert(QStringLiteral("playback_prefs"), row.toMap(), SqlConflict::Replace);
    });
}

QCoro::Task<QSet<QString>> PlaybackPrefsRepository::allReferencedSubtitlePaths() const {
    return run([](SqliteConnection& db) {
        // A set, so a subtitle file shared by several videos is reported once. The query has
        // already dropped NULL and empty paths, which stand for a video without a subtitle file.
        QSet<QString> paths;
        const QString column = QStringLiteral("subtitle_file");
        for (const SqlRow& row :
             db.select(QStringLiteral("SELECT subtitle_file FROM playback_prefs "
                                      "WHERE subtitle_file IS NOT NULL AND subtitle_file != ?"),
                       {QStringLiteral("")}))
            paths.insert(row.value(column).toString());
        return paths;
    });
}
