#pragma once

#include "database/sqlite_connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// Records that mirror one row of a library table each. fromMap reads the map the
// database layer returns (keys are column names), or a row read in place and throws RowTypeError when a
// value has the wrong type or a required value is missing, so a damaged row fails
// the whole read instead of producing a half-filled record. toMap gives the map
// for an insert or update: optional fields that are absent are left out, so an
// update keeps the stored value and an insert leaves the column to its default.
// Times are read with IsoTime::parse (UTC) and written as UTC text.

class RowTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Table `videos`.
struct VideoRow {
    std::optional<qint64> id{};
    QString sourceKey;
    QString videoType; // "LOCAL" or "NETWORK"
    std::optional<QString> sourcePlatform{};
    QString title;
    std::optional<QString> filePath{};
    std::optional<QString> sourceUrl{};
    std::optional<QString> thumbnailPath{};
    std::optional<qint64> durationSeconds{};
    std::optional<QString> resolution{};
    std::optional<qint64> fileSize{};
    std::optional<QString> format{};
    std::optional<QDateTime> createdAt{};

    static VideoRow fromMap(const SqlRow& map);
    static VideoRow fromMap(const SqlRowView& row);
    SqlRow toMap() const;

    bool isNetwork() const { return videoType == QLatin1String("NETWORK"); }
    // A copy with another id (when given); every other field is kept.
    VideoRow copyWith(std::optional<qint64> newId = std::nullopt) const;
};

// Table `playlists`.
struct PlaylistRow {
    std::optional<qint64> id{};
    QString youtubePlaylistId; // a YouTube playlist id, or the key of a local playlist
    QString title;
    std::optional<QString> thumbnail{};
    std::optional<qint64> totalVideos{};
    QString sourceType = QStringLiteral("YOUTUBE"); // "YOUTUBE" or "LOCAL"
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};

    static PlaylistRow fromMap(const SqlRow& map);
    static PlaylistRow fromMap(const SqlRowView& row);
    SqlRow toMap() const;

    bool isLocal() const { return sourceType == QLatin1String("LOCAL"); }

    // The fields copyWith may replace; a field left empty keeps the record's value.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> thumbnail{};
        std::optional<qint64> totalVideos{};
    };
    PlaylistRow copyWith(const Changes& changes) const;
};

// Table `playlist_videos`. youtubeVideoId holds the item's key within the
// playlist: a YouTube video id, or a local file path.
struct PlaylistVideoRow {
    std::optional<qint64> id{};
    qint64 playlistId = 0;
    QString youtubeVideoId;
    QString title;
    std::optional<QString> thumbnail{};
    qint64 position = 0;

    static PlaylistVideoRow fromMap(const SqlRow& map);
    static PlaylistVideoRow fromMap(const SqlRowView& row);
    SqlRow toMap() const;
};

// Table `continue_watching`.
struct ContinueWatchingRow {
    qint64 videoId = 0;
    qint64 positionSeconds = 0;
    qint64 durationSeconds = 0;
    double progress = 0.0; // percent, 0–100
    std::optional<QDateTime> lastWatched{};

    static ContinueWatchingRow fromMap(const SqlRow& map);
    static ContinueWatchingRow fromMap(const SqlRowView& row);
    SqlRow toMap() const;
};

// Table `playback_prefs`. Every key is always written, so saving a record stores
// NULL in each column whose field is absent.
struct PlaybackPrefsRow {
    qint64 videoId = 0;
    std::optional<QString> subtitleFile{};
    qint64 subtitleOffsetMs = 0;
    std::optional<QString> subtitleSettings{};
    std::optional<QString> audioTrackId{};

    static PlaybackPrefsRow fromMap(const SqlRow& map);
    static PlaybackPrefsRow fromMap(const SqlRowView& row);
    SqlRow toMap() const;
};

// Table `playlist_progress` (written only).
struct PlaylistProgressRow {
    qint64 playlistId = 0;
    qint64 playbackPosition = 0;

    SqlRow toMap() const;
};

// Plain values without self-references: lists may move them with memcpy when they
// grow (history lists hold thousands).
Q_DECLARE_TYPEINFO(VideoRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PlaylistRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PlaylistVideoRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(ContinueWatchingRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PlaybackPrefsRow, Q_RELOCATABLE_TYPE);

// A playlist with its videos (in position order when read from the database).
struct PlaylistWithVideos {
    PlaylistRow playlist;
    QList<PlaylistVideoRow> videos;
};

// One continue-watching entry: a stored video and its progress.
struct ContinueWatchingEntry {
    ContinueWatchingRow progress;
    VideoRow video;
};
Q_DECLARE_TYPEINFO(ContinueWatchingEntry, Q_RELOCATABLE_TYPE);
