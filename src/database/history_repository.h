#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

// Table `playback_history`: one row per played video.
class HistoryRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Marks the video played now: a new row with play count 1, or for a video
    // already in history a fresh played time, one more play and no completion.
    QCoro::Task<> record(qint64 videoId) const;
    QCoro::Task<> markCompleted(qint64 videoId) const;
    QCoro::Task<> clear() const;
    QCoro::Task<QSet<qint64>> completedVideoIds() const;
    // video id → played time in local time; rows whose time does not parse are left out.
    QCoro::Task<QHash<qint64, QDateTime>> playedAtByVideoId() const;
    // The played videos, most recently played first.
    QCoro::Task<QList<VideoRow>> videos() const;
};
