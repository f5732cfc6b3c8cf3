#pragma once

#include "database/base_repository.h"
#include "database/db_models.h"

#include <QSet>
#include <optional>

// Table `playback_prefs`: the subtitle and audio choices stored per video.
class PlaybackPrefsRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<std::optional<PlaybackPrefsRow>> forVideo(qint64 videoId) const;
    // Replaces the video's row whole (absent fields are stored as NULL).
    QCoro::Task<> save(const PlaybackPrefsRow& row) const;
    // Every non-empty subtitle file path that a stored row refers to.
    QCoro::Task<QSet<QString>> allReferencedSubtitlePaths() const;
};
