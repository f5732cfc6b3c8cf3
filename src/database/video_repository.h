#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <optional>

// Table `videos`, keyed by source key.
class VideoRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<std::optional<VideoRow>> findBySourceKey(const QString& key) const;
    // Inserts the row, or refreshes the stored row with the same source key from it;
    // returns the row id. Absent optional fields keep their stored values; the
    // title and the video type are always overwritten.
    QCoro::Task<qint64> upsertBySourceKey(const VideoRow& row) const;
};
