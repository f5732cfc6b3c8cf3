#pragma once

#include "database/database_service.h"
#include "database/db_models.h"
#include "database/video_list_repositories.h"
#include "models/video_item.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

// The per-video library as the program sees it: history, continue watching,
// favorites, watch later, resume positions and playback preferences, spoken in
// VideoItems. An item is stored in `videos` under its source key (its path, else
// its id); adding anything creates or refreshes that row, removing or reading
// only looks it up.
//
// Every operation is one job on the database thread (its reads and writes in one
// transaction), so it never blocks the interface and is atomic; database errors
// reach the caller. The two revision counters grow on every change of the
// favorites and watch-later lists (also when a removal found nothing), so
// listeners can reload them.
//
// One store exists per process: created at start-up, registered with
// setInstance() and reached through instance().
class LibraryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(int favoritesRevision READ favoritesRevision NOTIFY favoritesRevisionChanged)
    Q_PROPERTY(int watchLaterRevision READ watchLaterRevision NOTIFY watchLaterRevisionChanged)

public:
    // Watched this far (percent), a video counts as finished and leaves continue watching.
    static constexpr double kCompletedPercent = 95.0;
    static constexpr const char* kNotInitialized =
        "LibraryStore not initialized. Call setInstance() at startup.";

    explicit LibraryStore(DatabaseService& database, QObject* parent = nullptr);

    static void setInstance(LibraryStore* store);
    // The registered store; StateError with kNotInitialized before setInstance().
    static LibraryStore& instance();

    // Loads, in the order the library keeps them.
    // Unfinished videos (below 95 %), most recently watched first.
    QCoro::Task<QList<VideoItem>> loadContinueWatching();
    QCoro::Task<QList<VideoItem>> loadFavorites();
    // With the time each was added.
    QCoro::Task<QList<VideoItem>> loadWatchLater();
    // Played videos, most recent first, with their played time and completion.
    QCoro::Task<QList<VideoItem>> loadRecentlyPlayed();

    // Changes.
    QCoro::Task<> recordPlayback(VideoItem item);
    QCoro::Task<> addFavorite(VideoItem item);
    QCoro::Task<> removeFavorite(VideoItem item);
    QCoro::Task<> addWatchLater(VideoItem item);
    QCoro::Task<> removeWatchLater(VideoItem item);
    QCoro::Task<> clearHistory();
    // Creates the item's `videos` row or refreshes it from the item (better details
    // of a video learned later).
    QCoro::Task<> saveVideo(VideoItem item);
    // Stores how far the video was watched. From 95 % on the video counts as
    // finished: its continue-watching entry is removed and its history entry
    // marked completed. Nothing happens for a duration of 0 or less.
    QCoro::Task<> saveProgress(VideoItem item, int durationSeconds, int positionSeconds);
    // What the loads give for a video once that saveProgress is stored, so that a
    // list on screen can follow without a reload: the watched fraction below 95 %
    // and none from there on (the continue-watching entry is gone); history marks
    // it completed from 95 % on and no longer below.
    struct SavedProgress {
        double progress = 0.0;
        bool completed = false;
    };
    static SavedProgress savedProgress(int durationSeconds, int positionSeconds);
    QCoro::Task<> clearProgress(VideoItem item);
    QCoro::Task<> savePlaybackPrefs(VideoItem item, std::optional<QString> audioTrackId,
                                    std::optional<QString> subtitleFile, int subtitleOffsetMs,
                                    std::optional<QString> subtitleSettings);

    // Queries.
    // The stored position in seconds, or none when the video or its entry is missing.
    QCoro::Task<std::optional<int>> resumePosition(VideoItem item);
    QCoro::Task<std::optional<PlaybackPrefsRow>> loadPlaybackPrefs(VideoItem item);

    int favoritesRevision() const { return _favoritesRevision; }
    int watchLaterRevision() const { return _watchLaterRevision; }

    // Conversions between items and stored rows.

    // The row stored for an item (id and creation time are left to the database).
    static VideoRow toRow(const VideoItem& item);

    // Optional values toItem adds to a stored row.
    struct ItemExtras {
        std::optional<QDateTime> addedDate{};
        bool completed = false;
        std::optional<qint64> durationSecondsOverride{};
        std::optional<QDateTime> lastPlayed{};
        std::optional<QDateTime> lastWatched{};
    };
    // The item for a stored row; `progress` is a fraction 0–1.
    static VideoItem toItem(const VideoRow& row, double progress, const ItemExtras& extras);
    // The source type stored under `name`, matched exactly; network for none or
    // an unknown name.
    static VideoSourceType sourceTypeFromName(const std::optional<QString>& name);
    // The last component of a Windows or POSIX path (or URL).
    static QString baseName(const QString& path);

signals:
    void favoritesRevisionChanged();
    void watchLaterRevisionChanged();

private:
    enum class List { favorites, watchLater };
    static VideoListRepository::Table _tableOf(List list);
    QCoro::Task<> _addToList(VideoItem item, List list);
    QCoro::Task<> _removeFromList(VideoItem item, List list);
    // Runs an add or remove on the database, then bumps the list's counter if the
    // store still exists.
    template <typename Job> QCoro::Task<> _changeList(Job job, List list);
    void _bump(List list);

    DatabaseService& _database;
    int _favoritesRevision = 0;
    int _watchLaterRevision = 0;
};
