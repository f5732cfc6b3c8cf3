/*
 * Translates between VideoItems and library rows, and carries out library requests through
 * repositories bound to a job's connection. A change converts its item to a row or source key
 * before the job is posted; inside the job that becomes a video id, which the list, history,
 * progress and preference tables share. Loads run the other way: video rows are joined by id with
 * progress and times, then built into items by toItem. Favorites and watch-later changes alone
 * come back to the store afterwards, to raise a counter and emit its signal.
 */
#include "database/library_store.h"

#include "database/app_repositories.h"
#include "models/formatting.h"
#include "models/iso_time.h"
#include "support/user_facing_error.h"

#include <QPointer>
#include <algorithm>
#include <limits>

namespace {

// Not owned. The store does not unregister itself, so whoever destroys it must first call
// setInstance(nullptr), or instance() would return a dangling reference.
LibraryStore* registeredStore = nullptr;

// saveProgress is a plain function that returns a task, so it needs a finished one to return when
// there is nothing to store.
QCoro::Task<> nothing() {
    co_return;
}

// Entries store percent while items carry 0–1: 47.5 becomes 0.475, and a stored 120 is capped at
// 1.0.
double fraction(double percent) {
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

// The duration must be above 0, as it is the divisor; both callers check that first. The casts
// keep the fraction: 30 s of 120 s gives 25.0, where integer division would give 0. A position
// before the start gives 0, one past the end 100.
double percentWatched(int durationSeconds, int positionSeconds) {
    return std::clamp(double(positionSeconds) / double(durationSeconds) * 100.0, 0.0, 100.0);
}

// The id of the item's row, which is created or refreshed from the item.
qint64 videoId(SqliteConnection& db, const VideoRow& row) {
    // Read without co_await because the jobs are plain lambdas, not coroutines.
    return completedResult(VideoRepository(db).upsertBySourceKey(row));
}

// The id of the item's row when it is stored; never creates one.
std::optional<qint64> lookUp(SqliteConnection& db, const QString& sourceKey) {
    const auto row = completedResult(VideoRepository(db).findBySourceKey(sourceKey));
    // A missing row and a row without an id both come back empty, so callers have one case to
    // test.
    return row ? row->id : std::nullopt;
}

// Items with resume data: the progress and duration of the video's unfinished
// continue-watching entry, else no progress and the row's own duration.
QList<VideoItem> withResumeProgress(const QList<VideoRow>& rows,
                                    const QHash<qint64, ContinueWatchingRow>& progress,
                                    const QHash<qint64, QDateTime>& addedAt = {}) {
    QList<VideoItem> items;
    items.reserve(rows.size());
    for (const VideoRow& row : rows) {
        // A row without an id is looked up under -1; unless a map holds that key, it gets neither
        // an added date nor progress.
        const qint64 id = row.id.value_or(-1);
        LibraryStore::ItemExtras extras;
        if (const auto added = addedAt.constFind(id); added != addedAt.cend())
            extras.addedDate = *added;
        const auto entry = progress.constFind(id);
        if (entry == progress.cend()) {
            items.append(LibraryStore::toItem(row, 0.0, extras));
        } else {
            // saveProgress stores no entry with a duration of 0 or less, so the entry's value
            // replaces the row's without a check.
            extras.durationSecondsOverride = entry->durationSeconds;
            items.append(LibraryStore::toItem(row, fraction(entry->progress), extras));
        }
    }
    return items;
}

} // namespace

// Only a reference is kept, so the database service must outlive the store.
LibraryStore::LibraryStore(DatabaseService& database, QObject* parent)
    : QObject(parent)
    , _database(database) {}

void LibraryStore::setInstance(LibraryStore* store) {
    registeredStore = store;
}

LibraryStore& LibraryStore::instance() {
    if (!registeredStore)
        throw StateError(QString::fromLatin1(kNotInitialized));
    return *registeredStore;
}

// Operations that touch nothing of the store once their job is posted return the
// job's task directly: no coroutine frame holds on to the store. Inside a job the
// repositories are bound to its connection, so the job's statements form one unit.

QCoro::Task<QList<VideoItem>> LibraryStore::loadContinueWatching() {
    return _database.run([](SqliteConnection& db) {
        QList<VideoItem> items;
        for (const ContinueWatchingEntry& entry : completedResult(ContinueWatchingRepository(db).entries())) {
            // The length the player measured, as the other lists show it.
            ItemExtras extras;
            // Otherwise the override stays empty and toItem falls back to the duration in the
            // video's row.
            if (entry.progress.durationSeconds > 0)
                extras.durationSecondsOverride = entry.progress.durationSeconds;
            // The record holds UTC; items carry local time.
            if (entry.progress.lastWatched)
                extras.lastWatched = IsoTime::toLocal(*entry.progress.lastWatched);
            items.append(toItem(entry.video, fraction(entry.progress.progress), extras));
        }
        return items;
    });
}

QCoro::Task<QList<VideoItem>> LibraryStore::loadFavorites() {
    return _database.run([](SqliteConnection& db) {
        const QList<VideoRow> rows = completedResult(FavoriteRepository(db).videos());
        // The rows set the order of the result; progress is only looked up by id, so its order
        // does not matter.
        return withResumeProgress(rows, completedResult(ContinueWatchingRepository(db).progressByVideoId()));
    });
}

QCoro::Task<QList<VideoItem>> LibraryStore::loadWatchLater() {
    return _database.run([](SqliteConnection& db) {
        const WatchLaterRepository watchLater(db);
        const QList<VideoRow> rows = completedResult(watchLater.videos());
        const QHash<qint64, QDateTime> addedAt = completedResult(watchLater.addedAtByVideoId());
        return withResumeProgress(rows, completedResult(ContinueWatchingRepository(db).progressByVideoId()),
                                  addedAt);
    });
}

QCoro::Task<QList<VideoItem>> LibraryStore::loadRecentlyPlayed() {
    return _database.run([](SqliteConnection& db) {
        const HistoryRepository history(db);
        const QList<VideoRow> rows = completedResult(history.videos());
        // These times are already local, so they are not converted as in loadContinueWatching.
        const QHash<qint64, QDateTime> playedAt = completedResult(history.playedAtByVideoId());
        const QHash<qint64, ContinueWatchingRow> progress =
            completedResult(ContinueWatchingRepository(db).progressByVideoId());
        const QSet<qint64> completed = completedResult(history.completedVideoIds());

        QList<VideoItem> items = withResumeProgress(rows, progress);
        // withResumeProgress appends exactly one item per row, in order, so items[i] belongs to
        // rows.at(i). The index is needed because the database id is only on the row; the item's
        // id is the source key.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qint64 id = rows.at(i).id.value_or(-1);
            VideoItem& item = items[i];
            if (const auto played = playedAt.constFind(id); played != playedAt.cend()) {
                item.lastPlayed = *played;
                item.lastWatched = *played;
            }
            // An unfinished entry outweighs the history mark: a video marked completed that also
            // has an entry at 30 percent is shown with progress 0.3 and not completed.
            item.completed = !progress.contains(id) && completed.contains(id);
        }
        return items;
    });
}

// Changes.

QCoro::Task<> LibraryStore::recordPlayback(VideoItem item) {
    // The row is built before posting and moved into the job, because `item` is gone once this
    // function returns.
    return _database.run([row = toRow(item)](SqliteConnection& db) {
        // The video's id is obtained first, as the history row refers to it; sharing a transaction
        // keeps the two writes together.
        db.transaction([&] { completedResult(HistoryRepository(db).record(videoId(db, row))); });
    });
}

// Whatever is not favorites counts as watch later, here and in _bump, so a further list needs a
// case in both.
VideoListRepository::Table LibraryStore::_tableOf(List list) {
    return list == List::favorites ? VideoListRepository::kFavorites : VideoListRepository::kWatchLater;
}

QCoro::Task<> LibraryStore::_addToList(VideoItem item, List list) {
    return _changeList(
        [row = toRow(item), table = _tableOf(list)](SqliteConnection& db) {
            db.transaction([&] { completedResult(VideoListRepository(table, db).add(videoId(db, row))); });
        },
        list);
}

QCoro::Task<> LibraryStore::_removeFromList(VideoItem item, List list) {
    return _changeList(
        [key = item.sourceKey(), table = _tableOf(list)](SqliteConnection& db) {
            db.transaction([&] {
                // Without an id there is nothing to delete; the job still ends normally and
                // _changeList goes on to its bump.
                if (const auto id = lookUp(db, key))
                    completedResult(VideoListRepository(table, db).remove(*id));
            });
        },
        list);
}

template <typename Job> QCoro::Task<> LibraryStore::_changeList(Job job, List list) {
    // The store may be destroyed while the job is awaited. The QPointer is taken before the
    // suspension and turns null in that case, so no member is touched after it.
    QPointer<LibraryStore> self(this);
    co_await _database.run(std::move(job));
    // An error in the job is rethrown at the co_await, so a failed change never gets here and
    // leaves the counter alone.
    if (self)
        self->_bump(list);
}

QCoro::Task<> LibraryStore::addFavorite(VideoItem item) {
    return _addToList(std::move(item), List::favorites);
}

QCoro::Task<> LibraryStore::removeFavorite(VideoItem item) {
    return _removeFromList(std::move(item), List::favorites);
}

QCoro::Task<> LibraryStore::addWatchLater(VideoItem item) {
    return _addToList(std::move(item), List::watchLater);
}

QCoro::Task<> LibraryStore::removeWatchLater(VideoItem item) {
    return _removeFromList(std::move(item), List::watchLater);
}

QCoro::Task<> LibraryStore::saveVideo(VideoItem item) {
    return _database.run([row = toRow(item)](SqliteConnection& db) { videoId(db, row); });
}

QCoro::Task<> LibraryStore::clearHistory() {
    // Bound to the service rather than to a connection, as this call is made outside a job.
    return HistoryRepository(_database).clear();
}

QCoro::Task<> LibraryStore::saveProgress(VideoItem item, int durationSeconds, int positionSeconds) {
    // Has to come before percentWatched, which divides by the duration.
    if (durationSeconds <= 0)
        return nothing();
    const double percent = percentWatched(durationSeconds, positionSeconds);
    return _database.run(
        [row = toRow(item), durationSeconds, positionSeconds, percent](SqliteConnection& db) {
            db.transaction([&] {
                const qint64 id = videoId(db, row);
                const ContinueWatchingRepository continueWatching(db);
                // With a duration of 6000 s, position 5760 is 96 percent and finishes the video,
                // while 5640 is 94 percent and is saved as an entry.
                if (percent >= kCompletedPercent) {
                    // The entry has to go as well as the mark being set: loadRecentlyPlayed shows
                    // a video as completed only when it has no entry.
                    completedResult(continueWatching.clear(id));
                    completedResult(HistoryRepository(db).markCompleted(id));
                } else {
                    completedResult(continueWatching.save({.videoId = id,
                                                           .positionSeconds = positionSeconds,
                                                           .durationSeconds = durationSeconds,
                                                           .progress = percent}));
                }
            });
        });
}

LibraryStore::SavedProgress LibraryStore::savedProgress(int durationSeconds, int positionSeconds) {
    if (durationSeconds <= 0)
        return {};
    // Must use the same percentage and limit as saveProgress, or a list on screen would differ
    // from its next reload. For 120 s, position 30 gives progress 0.25 and not completed; position
    // 118 is about 98.3 percent and gives progress 0 and completed.
    const double percent = percentWatched(durationSeconds, positionSeconds);
    if (percent >= kCompletedPercent)
        return {.progress = 0.0, .completed = true};
    return {.progress = fraction(percent), .completed = false};
}

QCoro::Task<> LibraryStore::clearProgress(VideoItem item) {
    return _database.run([key = item.sourceKey()](SqliteConnection& db) {
        db.transaction([&] {
            // History is not touched, so a video still marked completed there shows as completed
            // again once its entry is gone.
            if (const auto id = lookUp(db, key))
                completedResult(ContinueWatchingRepository(db).clear(*id));
        });
    });
}

QCoro::Task<> LibraryStore::savePlaybackPrefs(VideoItem item, std::optional<QString> audioTrackId,
                                              std::optional<QString> subtitleFile, int subtitleOffsetMs,
                                              std::optional<QString> subtitleSettings) {
    // The lambda is mutable because the captured preferences still lack their video id. The
    // designated initializers must follow the order in which PlaybackPrefsRow declares its fields.
    return _database.run(
        [row = toRow(item),
         prefs = PlaybackPrefsRow{.subtitleFile = std::move(subtitleFile),
                                  .subtitleOffsetMs = subtitleOffsetMs,
                                  .subtitleSettings = std::move(subtitleSettings),
                                  .audioTrackId = std::move(audioTrackId)}](SqliteConnection& db) mutable {
            db.transaction([&] {
                // The id is known only here, after the video's row has been created or refreshed;
                // until then the field holds its default 0.
                prefs.videoId = videoId(db, row);
                completedResult(PlaybackPrefsRepository(db).save(prefs));
            });
        });
}

// Queries.

QCoro::Task<std::optional<int>> LibraryStore::resumePosition(VideoItem item) {
    // The return type is spelled out because the paths return nullopt and int, which deduction
    // would reject.
    return _database.run([key = item.sourceKey()](SqliteConnection& db) -> std::optional<int> {
        const auto id = lookUp(db, key);
        if (!id)
            return std::nullopt;
        const auto entry = completedResult(ContinueWatchingRepository(db).forVideo(*id));
        if (!entry)
            return std::nullopt;
        // Positions are stored with 64 bits: a negative one becomes 0, and one too large for int
        // is capped instead of wrapping.
        return int(std::clamp<qint64>(entry->positionSeconds, 0, std::numeric_limits<int>::max()));
    });
}

QCoro::Task<std::optional<PlaybackPrefsRow>> LibraryStore::loadPlaybackPrefs(VideoItem item) {
    return _database.run([key = item.sourceKey()](SqliteConnection& db) -> std::optional<PlaybackPrefsRow> {
        const auto id = lookUp(db, key);
        if (!id)
            return std::nullopt;
        return completedResult(PlaybackPrefsRepository(db).forVideo(*id));
    });
}

void LibraryStore::_bump(List list) {
    if (list == List::favorites) {
        // The counter rises before the signal, so a listener that reads the property in its slot
        // sees the new value.
        ++_favoritesRevision;
        emit favoritesRevisionChanged();
    } else {
        ++_watchLaterRevision;
        emit watchLaterRevisionChanged();
    }
}

// Conversions.

VideoRow LibraryStore::toRow(const VideoItem& item) {
    const bool local = item.sourceType == VideoSourceType::local;
    // The item's path goes to filePath or sourceUrl depending on the type, and the other stays
    // empty; toItem reverses this. Fields the item lacks stay absent and are left out by toMap.
    return VideoRow{
        .sourceKey = item.sourceKey(),
        .videoType = local ? QStringLiteral("LOCAL") : QStringLiteral("NETWORK"),
        .sourcePlatform = local ? std::nullopt : std::optional(videoSourceTypeName(item.sourceType)),
        .title = item.title,
        .filePath = local ? item.path : std::nullopt,
        .sourceUrl = local ? std::nullopt : item.path,
        .thumbnailPath = item.thumbnailPath,
        .durationSeconds = item.durationSeconds,
        .resolution = item.resolution,
        .fileSize = item.fileSizeBytes,
        .format = item.format,
    };
}

VideoItem LibraryStore::toItem(const VideoRow& row, double progress, const ItemExtras& extras) {
    VideoItem item;
    // Any type other than NETWORK is read as local, and the platform name is then ignored.
    item.sourceType = row.isNetwork() ? sourceTypeFromName(row.sourcePlatform) : VideoSourceType::local;
    item.path = row.filePath ? row.filePath : row.sourceUrl;
    // The override wins over the row's duration. With neither, the item keeps its default
    // duration. The value is narrowed from 64 bits, hence the clamp, and must be set before the
    // clock text below is made from it.
    if (const auto seconds =
            extras.durationSecondsOverride ? extras.durationSecondsOverride : row.durationSeconds)
        item.durationSeconds = int(std::clamp<qint64>(*seconds, 0, std::numeric_limits<int>::max()));
    // The source key, not the database id, so an item without a path leads back to the same row.
    item.id = row.sourceKey;
    item.title = row.title;
    if (item.path)
        item.fileName = baseName(*item.path);
    if (item.durationSeconds)
        item.duration = Formatting::formatClock(*item.durationSeconds);
    item.resolution = row.resolution;
    item.fileSizeBytes = row.fileSize;
    item.format = row.format;
    item.thumbnailPath = row.thumbnailPath;
    // Taken as given, without a clamp; callers convert percent with fraction() first.
    item.progress = progress;
    item.completed = extras.completed;
    item.lastWatched = extras.lastWatched;
    item.lastPlayed = extras.lastPlayed;
    item.addedDate = extras.addedDate;
    if (item.sourceType == VideoSourceType::local && item.path)
        item.driveLetter = Formatting::extractDriveLetter(*item.path);
    return item;
}

VideoSourceType LibraryStore::sourceTypeFromName(const std::optional<QString>& name) {
    if (!name)
        return VideoSourceType::network;
    // Compares with the names toRow writes, so stored types read back unchanged. Renaming a type
    // would make rows stored under its old name fall back to network.
    for (VideoSourceType type : kAllVideoSourceTypes) {
        if (videoSourceTypeName(type) == *name)
            return type;
    }
    return VideoSourceType::network;
}

QString LibraryStore::baseName(const QString& path) {
    // A backslash takes precedence, and slashes count only when there is none: in D:\clips\a.mp4
    // the last one is at index 8, so the name starts at 9.
    const qsizetype backslash = path.lastIndexOf(u'\\');
    if (backslash >= 0)
        return path.mid(backslash + 1);
    // lastIndexOf gives -1 without a slash, so mid starts at 0. A path that ends in a slash gives
    // an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1); // the whole path when there is no slash
}
