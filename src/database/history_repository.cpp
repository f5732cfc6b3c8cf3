/*
 * Keeps playback history per video: when it was last played, how often, and whether it was
 * finished. Each method hands run a job that works on the connection it is given and captures
 * nothing of the repository. record creates rows and wipes an earlier completion, markCompleted
 * only stamps rows that already exist, and the queries read them back.
 */
#include "database/history_repository.h"

#include "database/row_reading.h"
#include "database/time_columns.h"
#include "models/iso_time.h"
#include "support/clock.h"

namespace {
QString nowText() {
    return IsoTime::toUtcText(Clock::now());
}
} // namespace

QCoro::Task<> HistoryRepository::record(qint64 videoId) const {
    // The time is taken at the call, so a job that has to wait still stores when the playback was
    // reported.
    return run([videoId, now = nowText()](SqliteConnection& db) {
        db.transaction([&] {
            // Updating first shows whether a row exists: 0 changed rows means a first play and
            // leads to the insert, otherwise the stored count is raised, say from 2 to 3. The
            // transaction keeps time and count together.
            const int changed =
                db.update(QStringLiteral("playback_history"),
                          {{QStringLiteral("played_at"), now}, {QStringLiteral("completed_at"), QVariant()}},
                          QStringLiteral("video_id = ?"), {videoId});
            if (changed > 0) {
                db.execute(QStringLiteral(
                               "UPDATE playback_history SET play_count = play_count + 1 WHERE video_id = ?"),
                           {videoId});
            } else {
                db.insert(QStringLiteral("playback_history"), {{QStringLiteral("video_id"), videoId},
                                                               {QStringLiteral("played_at"), now},
                                                               {QStringLiteral("play_count"), qint64(1)}});
            }
        });
    });
}

QCoro::Task<> HistoryRepository::markCompleted(qint64 videoId) const {
    return run([videoId, now = nowText()](SqliteConnection& db) {
        // A video without a history row changes nothing, and no row is created for it.
        db.update(QStringLiteral("playback_history"), {{QStringLiteral("completed_at"), now}},
                  QStringLiteral("video_id = ?"), {videoId});
    });
}

QCoro::Task<> HistoryRepository::clear() const {
    return run([](SqliteConnection& db) { db.execute(QStringLiteral("DELETE FROM playback_history")); });
}

QCoro::Task<QSet<qint64>> HistoryRepository::completedVideoIds() const {
    return run([](SqliteConnection& db) {
        QSet<qint64> ids;
        db.forEachRow(
            QStringLiteral("SELECT video_id FROM playback_history WHERE completed_at IS NOT NULL"), {},
            [&ids](const SqlRowView& row) { ids.insert(row.value(QLatin1String("video_id")).toLongLong()); });
        return ids;
    });
}

QCoro::Task<QHash<qint64, QDateTime>> HistoryRepository::playedAtByVideoId() const {
    return run([](SqliteConnection& db) {
        return TimeColumns::localTimesByVideoId(
            db, QStringLiteral("SELECT video_id, played_at FROM playback_history"),
            QStringLiteral("played_at"));
    });
}

QCoro::Task<QList<VideoRow>> HistoryRepository::videos() const {
    return run([](SqliteConnection& db) {
        // The inner join drops history whose video row is gone. Equal times fall back to the
        // higher id, which keeps the order stable.
        return readRows<VideoRow>(db, QStringLiteral("SELECT v.* FROM videos v JOIN playback_history p "
                                                     "ON p.video_id = v.id "
                                                     "ORDER BY p.played_at DESC, p.video_id DESC"));
    });
}
