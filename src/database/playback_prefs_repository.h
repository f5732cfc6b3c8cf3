#pragma once

#include "database/db_models.h"
#include "database/base_repository.h"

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

    static std::optional<PlaybackPrefsRow> forVideo(SqliteConnection& db, qint64 videoId);
    static void save(SqliteConnection& db, const PlaybackPrefsRow& row);
    static QSet<QString> allReferencedSubtitlePaths(SqliteConnection& db);
};
