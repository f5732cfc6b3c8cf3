/*
 * Checks the library repositories against one real database: videos, favorites, watch later,
 * history, continue watching and playback prefs. Rows in the other tables refer to a video id, so
 * the tests store videos first and pass the returned ids on. Times come either from a fixed Clock
 * or from SQL that overwrites a stored column, which makes the newest-first order predictable.
 * Results are read back through the repositories, or by plain SQL where the stored form itself
 * matters.
 */
#include "database/app_repositories.h"
#include "models/iso_time.h"
#include "support/clock.h"
#include "support/database_fixture.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The path serves as both source key and file path. Duration, resolution and thumbnail stay unset,
// which the upsert test relies on.
VideoRow localVideo(const QString& path, const QString& title = "t") {
    return VideoRow{.sourceKey = path, .videoType = "LOCAL", .title = title, .filePath = path};
}

class LibraryRepositoriesTest : public DatabaseFixture {
protected:
    // The override is global to the process, so without this reset a fixed time would leak into
    // later tests.
    void TearDown() override { Clock::reset(); }

    void setNow(const QDateTime& now) {
        // The time is captured by value because the function outlives this call. The clock then
        // stands still until the next setNow.
        Clock::setOverride([now] { return now; });
    }

    qint64 addVideo(const QString& key) { return awaitTask(videos().upsertBySourceKey(localVideo(key))); }

    // Made anew on each call. In awaitTask(videos().x()) the temporary lives to the end of the
    // full expression, so it is still there while the task runs.
    VideoRepository videos() { return VideoRepository(*database); }

    QList<SqlRow> select(const QString& sql) {
        return onDb([sql](SqliteConnection& db) { return db.select(sql); });
    }
    void exec(const QString& sql, const QVariantList& args = {}) {
        onDb([sql, args](SqliteConnection& db) { db.execute(sql, args); });
    }

    // Keeps the order of the rows, so comparing the result with a list checks sorting as well as
    // content.
    static QStringList keys(const QList<VideoRow>& rows) {
        QStringList result;
        for (const VideoRow& row : rows)
            result << row.sourceKey;
        return result;
    }
};

} // namespace

TEST_F(LibraryRepositoriesTest, EveryOperationFailsBeforeInitWithTheGuardText) {
    // init is not called on this service, so the calls below show that the guard error passes
    // through the repositories unchanged.
    DatabaseService closed(dir() + "/other.db");
    try {
        awaitTask(FavoriteRepository(closed).videos());
        FAIL() << "expected the guard error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), "DatabaseService.init() must be awaited before accessing the database.");
    }
    EXPECT_THROW(awaitTask(HistoryRepository(closed).record(1)), StateError);
}

TEST_F(LibraryRepositoriesTest, UpsertKeepsStoredOptionalValuesAndRefreshesTheRest) {
    VideoRow first = localVideo("/v/a.mp4", "old");
    first.durationSeconds = 90;
    first.resolution = "1920x1080";
    const qint64 id = awaitTask(videos().upsertBySourceKey(first));

    // Shares the source key with the first row but has no duration or resolution. The stored 90
    // and 1920x1080 must survive, while title and thumbnail take the new values under the same id.
    VideoRow second = localVideo("/v/a.mp4", "new");
    second.thumbnailPath = "/thumbs/a.jpg";
    EXPECT_EQ(awaitTask(videos().upsertBySourceKey(second)), id);

    const auto stored = awaitTask(videos().findBySourceKey("/v/a.mp4"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, id);
    EXPECT_EQ(stored->title, "new");
    EXPECT_EQ(stored->durationSeconds, 90);
    EXPECT_EQ(stored->resolution, "1920x1080");
    EXPECT_EQ(stored->thumbnailPath, "/thumbs/a.jpg");
    ASSERT_TRUE(stored->createdAt); // the column default, read as UTC
    // SQLite fills this column from the real time, not from Clock, hence the comparison with the
    // system time. Reading it as local time in a zone one hour off would give a difference of 3600
    // seconds and fail.
    EXPECT_LT(qAbs(stored->createdAt->secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_FALSE(awaitTask(videos().findBySourceKey("/v/missing.mp4")));
}

TEST_F(LibraryRepositoriesTest, AWrongTypeInAStoredRowReachesTheCaller) {
    awaitTask(FavoriteRepository(*database).add(addVideo("/v/a.mp4")));
    // SQLite stores text in an INTEGER column when it cannot be turned into a number, so the
    // update succeeds and the error shows up on reading.
    exec("UPDATE videos SET duration_seconds = 'long' WHERE source_key = ?", {"/v/a.mp4"});
    EXPECT_THROW(awaitTask(videos().findBySourceKey("/v/a.mp4")), RowTypeError);   // one row
    EXPECT_THROW(awaitTask(FavoriteRepository(*database).videos()), RowTypeError); // a list read in place
}

TEST_F(LibraryRepositoriesTest, FavoritesKeepTheirAddedTimeAndListNewestFirst) {
    const qint64 a = addVideo("/v/a.mp4");
    const qint64 b = addVideo("/v/b.mp4");
    const qint64 c = addVideo("/v/c.mp4");
    const FavoriteRepository favorites(*database);
    for (qint64 id : {a, b, c})
        awaitTask(favorites.add(id));
    // The three adds can fall within the same second, so the times are set by hand. b and c get
    // equal times on purpose: the expected order puts c, which was added later, ahead of b.
    exec("UPDATE favorites SET added_at = '2024-01-01 00:00:00' WHERE video_id = ?", {a});
    exec("UPDATE favorites SET added_at = '2024-02-01 00:00:00' WHERE video_id IN (?, ?)", {b, c});

    // Had this refreshed the time, a would move to the front of the list instead of staying last.
    awaitTask(favorites.add(a)); // already there: keeps its time
    EXPECT_EQ(keys(awaitTask(favorites.videos())), QStringList({"/v/c.mp4", "/v/b.mp4", "/v/a.mp4"}));

    awaitTask(favorites.remove(b));
    EXPECT_EQ(keys(awaitTask(favorites.videos())), QStringList({"/v/c.mp4", "/v/a.mp4"}));
    EXPECT_TRUE(awaitTask(WatchLaterRepository(*database).videos()).isEmpty());
}

TEST_F(LibraryRepositoriesTest, WatchLaterAddedTimesReadInEveryStoredForm) {
    const WatchLaterRepository watchLater(*database);
    const struct {
        const char* stored;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2024-05-01 10:20:30", utc(2024, 5, 1, 10, 20, 30)}, // the column default is UTC
        {"2024-05-01T10:20:30.250Z", utc(2024, 5, 1, 10, 20, 30, 250)},
        {"2024-05-01T12:20:30+02:00", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01T05:20:30-05:00", utc(2024, 5, 1, 10, 20, 30)},
        {"soon", std::nullopt},
    };
    // Remembers which text belongs to which id, since the repository returns times by video id.
    QHash<qint64, const char*> storedById;
    for (const auto& c : cases) {
        const qint64 id = addVideo(QString("/v/%1").arg(c.stored));
        awaitTask(watchLater.add(id));
        exec("UPDATE watch_later SET added_at = ? WHERE video_id = ?", {QString::fromLatin1(c.stored), id});
        storedById.insert(id, c.stored);
    }
    const QHash<qint64, QDateTime> added = awaitTask(watchLater.addedAtByVideoId());
    for (const auto& c : cases) {
        // Looks up by value, which for const char* compares pointers. It works because the map
        // holds the very pointers from the cases array.
        const qint64 id = storedById.key(c.stored);
        // A text that cannot be read as a time, such as "soon", must be absent from the result and
        // not appear with an invalid time.
        ASSERT_EQ(added.contains(id), c.expected.has_value()) << c.stored;
        if (c.expected) {
            // Equality compares the moment, whatever the zone: 05:20:30-05:00 is 10:20:30 UTC. The
            // time() check below compares clock readings, so it shows that the value is given in
            // local time.
            EXPECT_EQ(added.value(id), *c.expected) << c.stored;
            EXPECT_EQ(added.value(id).time(), c.expected->toLocalTime().time()); // local wall clock
        }
    }
}

TEST_F(LibraryRepositoriesTest, HistoryRecordsReplaysAndCompletion) {
    const HistoryRepository history(*database);
    const qint64 a = addVideo("/v/a.mp4");
    const qint64 b = addVideo("/v/b.mp4");

    setNow(utc(2024, 5, 1, 10, 0, 0));
    awaitTask(history.record(a));
    awaitTask(history.markCompleted(a));
    setNow(utc(2024, 5, 1, 11, 0, 0));
    awaitTask(history.record(b));
    awaitTask(history.markCompleted(b));
    EXPECT_EQ(awaitTask(history.completedVideoIds()), QSet<qint64>({a, b}));
    EXPECT_EQ(keys(awaitTask(history.videos())), QStringList({"/v/b.mp4", "/v/a.mp4"}));

    // The 5 milliseconds show that the fraction is stored with three digits, as .005, and is not
    // lost when read back.
    setNow(utc(2024, 5, 1, 12, 0, 0, 5));
    awaitTask(history.record(a)); // replay: fresh time, one more play, no completion
    const QList<SqlRow> rows =
        select("SELECT * FROM playback_history WHERE video_id = " + QString::number(a));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("play_count"), qint64(2));
    EXPECT_EQ(rows[0].value("played_at"), "2024-05-01T12:00:00.005Z");
    // A NULL column reads as an invalid QVariant. The replay has cleared the completion, which is
    // why just b remains in the completed set.
    EXPECT_FALSE(rows[0].value("completed_at").isValid());
    EXPECT_EQ(awaitTask(history.completedVideoIds()), QSet<qint64>({b}));
    EXPECT_EQ(keys(awaitTask(history.videos())), QStringList({"/v/a.mp4", "/v/b.mp4"}));
    EXPECT_EQ(awaitTask(history.playedAtByVideoId()).value(a), utc(2024, 5, 1, 12, 0, 0, 5));

    awaitTask(history.clear());
    EXPECT_TRUE(awaitTask(history.videos()).isEmpty());
}

TEST_F(LibraryRepositoriesTest, ContinueWatchingLeavesOutFinishedVideosAndStampsSaves) {
    const ContinueWatchingRepository continueWatching(*database);
    const qint64 a = addVideo("/v/a.mp4");
    const qint64 b = addVideo("/v/b.mp4");
    const qint64 done = addVideo("/v/done.mp4");

    setNow(utc(2024, 5, 1, 10, 0, 0));
    awaitTask(
        continueWatching.save({.videoId = a, .positionSeconds = 30, .durationSeconds = 100, .progress = 30}));
    setNow(utc(2024, 5, 1, 11, 0, 0));
    awaitTask(
        continueWatching.save({.videoId = b, .positionSeconds = 10, .durationSeconds = 200, .progress = 5}));
    // At 95 this video is left out of the list, while the 60 saved further down is listed. The
    // test settles nothing about values in between.
    awaitTask(continueWatching.save(
        {.videoId = done, .positionSeconds = 95, .durationSeconds = 100, .progress = 95}));

    const QList<ContinueWatchingEntry> entries = awaitTask(continueWatching.entries());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].video.sourceKey, "/v/b.mp4");
    EXPECT_EQ(entries[0].progress.videoId, b);
    EXPECT_EQ(entries[0].progress.durationSeconds, 200);
    // No time was given when saving, so the row carries the Clock time set before it.
    EXPECT_EQ(entries[0].progress.lastWatched, utc(2024, 5, 1, 11, 0, 0));
    EXPECT_EQ(entries[1].video.sourceKey, "/v/a.mp4");
    EXPECT_DOUBLE_EQ(entries[1].progress.progress, 30.0);
    EXPECT_EQ(awaitTask(continueWatching.progressByVideoId()).keys().size(), 2);
    EXPECT_TRUE(awaitTask(continueWatching.forVideo(done))); // still stored, only not listed

    // A given time is kept; a save replaces the video's row.
    awaitTask(continueWatching.save({.videoId = a,
                                     .positionSeconds = 60,
                                     .durationSeconds = 100,
                                     .progress = 60,
                                     .lastWatched = utc(2024, 6, 1, 0, 0, 0)}));
    const auto row = awaitTask(continueWatching.forVideo(a));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->positionSeconds, 60);
    EXPECT_EQ(row->lastWatched, utc(2024, 6, 1, 0, 0, 0));
    // 1 June is later than b's 1 May, so a moves from second place to first.
    EXPECT_EQ(awaitTask(continueWatching.entries()).constFirst().video.sourceKey, "/v/a.mp4");

    awaitTask(continueWatching.clear(a));
    EXPECT_FALSE(awaitTask(continueWatching.forVideo(a)));
}

TEST_F(LibraryRepositoriesTest, PlaybackPrefsReplaceWholeAndListReferencedSubtitles) {
    const PlaybackPrefsRepository prefs(*database);
    const qint64 a = addVideo("/v/a.mp4");
    const qint64 b = addVideo("/v/b.mp4");
    const qint64 c = addVideo("/v/c.mp4");
    awaitTask(prefs.save(
        {.videoId = a, .subtitleFile = "/subs/a.srt", .subtitleOffsetMs = 500, .audioTrackId = "2"}));
    // An empty path and a missing one both count as no subtitle, so the set below holds just the
    // path saved for a.
    awaitTask(prefs.save({.videoId = b, .subtitleFile = ""}));
    awaitTask(prefs.save({.videoId = c}));
    EXPECT_EQ(awaitTask(prefs.allReferencedSubtitlePaths()), QSet<QString>({"/subs/a.srt"}));

    // Sets the offset alone. Saving replaces the whole row, so the subtitle and audio track saved
    // earlier must be gone, unlike the video upsert, which keeps stored values.
    awaitTask(prefs.save({.videoId = a, .subtitleOffsetMs = -100}));
    const auto row = awaitTask(prefs.forVideo(a));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->subtitleOffsetMs, -100);
    EXPECT_FALSE(row->subtitleFile);
    EXPECT_FALSE(row->audioTrackId);
    EXPECT_FALSE(awaitTask(prefs.forVideo(9999)));

    exec("DELETE FROM videos WHERE id = ?", {b}); // cascades
    // Three rows were saved, and deleting video b takes its row along, leaving those of a and c.
    EXPECT_EQ(select("SELECT video_id FROM playback_prefs").size(), 2);
}
