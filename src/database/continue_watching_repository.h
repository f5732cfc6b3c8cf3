#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <QHash>
#include <QList>
#include <optional>

// Table `continue_watching`: where each unfinished video was left. Rows at 95 %
// or more count as finished and are left out of the lists.
class ContinueWatchingRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // The unfinished videos with their progress, most recently watched first.
    QCoro::Task<QList<ContinueWatchingEntry>> entries() const;
    QCoro::Task<std::optional<ContinueWatchingRow>> forVideo(qint64 videoId) const;
    // Stores the row, replacing the video's earlier one; a row without a
    // last-watched time is stamped with the current time.
    QCoro::Task<> save(const ContinueWatchingRow& row) const;
    QCoro::Task<> clear(qint64 videoId) const;
    // video id → row, for the unfinished videos.
    QCoro::Task<QHash<qint64, ContinueWatchingRow>> progressByVideoId() const;
};
