/*
 * Runs LibraryStore against the fixture's SQLite database and checks both what its calls return
 * and which rows they leave behind. The conversion tests need no database: they turn a VideoItem
 * into a VideoRow and back through static functions. The other tests build items with the local
 * and YouTube helpers, await one store task at a time, and read the outcome back through the
 * store, a repository or a raw row count. Videos are matched by source key, so a fresh item with
 * the same path means the row stored earlier. The clock override is static state shared by the
 * whole process, so the fixture clears it after each test.
 */
#include "database/app_repositories.h"
#include "database/library_store.h"
#include "support/clock.h"
#include "support/database_fixture.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Built in UTC so that expected times do not depend on the time zone of the machine running the
// tests.
QDateTime utc(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Only the path text is used, so the file need not exist. Leaving `durationSeconds` out gives an
// item of unknown length, which the tests need to show that a missing length neither counts as
// progress nor erases a stored one.
VideoItem localItem(const QString& path, std::optional<int> durationSeconds = std::nullopt) {
    VideoItem item;
    item.id = path;
    item.title = QFileInfo(path).completeBaseName();
    item.sourceType = VideoSourceType::local;
    item.path = path;
    item.durationSeconds = durationSeconds;
    return item;
}

// The id differs from the path on purpose: a loaded item then shows which of the two it was
// rebuilt from. The length, 3725 seconds, also differs from the lengths the tests pass in later,
// so a replaced value is visible.
VideoItem youtubeItem(const QString& videoId) {
    VideoItem item;
    item.id = "pl_" + videoId; // as queued from a playlist
    item.title = "Clip " + videoId;
    item.sourceType = VideoSourceType::youtube;
    item.path = "https://www.youtube.com/watch?v=" + videoId;
    item.thumbnailPath = "https://i.ytimg.com/vi/" + videoId + "/hq.jpg";
    item.durationSeconds = 3725;
    return item;
}

// Keeps the order of the list, so comparing the result checks the order as well as the contents.
QStringList ids(const QList<VideoItem>& items) {
    QStringList result;
    for (const VideoItem& item : items)
        result << item.id;
    return result;
}

class LibraryStoreTest : public DatabaseFixture {
protected:
    // The base goes first because the store is built on `*database`, which has to exist by then.
    void SetUp() override {
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
    }
    void TearDown() override { Clock::reset(); }

    // The lambda holds its own copy of `now`, so time stands still at that instant until the next
    // call. Two changes made between calls get the same time.
    void setNow(const QDateTime& now) {
        Clock::setOverride([now] { return now; });
    }

    // The text is pasted in after FROM, not bound, so a caller can add a condition, as in
    // "playback_history WHERE completed_at IS NOT NULL". COUNT(*) yields one row even for an empty
    // table, so the result is dereferenced without a check.
    qint64 count(const QString& table) {
        return onDb([table](SqliteConnection& db) {
            return db.selectOne("SELECT COUNT(*) AS c FROM " + table)->value("c").toLongLong();
        });
    }
    // The item must have been stored already; without a row there is no id to unwrap.
    qint64 idOf(const VideoItem& item) {
        return awaitTask(VideoRepository(*database).findBySourceKey(item.sourceKey())).value().id.value();
    }

    // Declared in the derived class, so it is destroyed before the members of the base class that
    // it refers to.
    std::unique_ptr<LibraryStore> store;
};

} // namespace

TEST(LibraryStoreConversionsTest, BaseNameAndSourceType) {
    // The last pair mixes both separators: the cut is made at the backslash, so the slash after it
    // stays in the name.
    const std::pair<const char*, const char*> names[] = {{"C:\\Videos\\a.mp4", "a.mp4"},
                                                         {"https://example.com/watch", "watch"},
                                                         {"a.mp4", "a.mp4"},
                                                         {"/home/u/b.mkv", "b.mkv"},
                                                         {"D:\\x/y.mp4", "x/y.mp4"}};
    for (const auto& [path, name] : names)
        EXPECT_EQ(LibraryStore::baseName(path), name) << path;

    // An unknown, empty or missing name falls back to `network` instead of failing.
    const std::pair<std::optional<QString>, VideoSourceType> types[] = {
        {"hls", VideoSourceType::hls},       {"youtube", VideoSourceType::youtube},
        {"Vimeo", VideoSourceType::network}, {std::nullopt, VideoSourceType::network},
        {"", VideoSourceType::network},      {"dailymotion", VideoSourceType::dailymotion}};
    for (const auto& [name, type] : types)
        EXPECT_EQ(LibraryStore::sourceTypeFromName(name), type) << name.value_or("none").toStdString();
}

TEST(LibraryStoreConversionsTest, ItemsBecomeRowsAndBack) {
    VideoItem local = localItem("C:\\Videos\\a.mp4", 90);
    local.fileSizeBytes = 1234;
    local.format = "mp4";
    const VideoRow localRow = LibraryStore::toRow(local);
    EXPECT_EQ(localRow.videoType, "LOCAL");
    EXPECT_FALSE(localRow.sourcePlatform);
    EXPECT_EQ(localRow.filePath, "C:\\Videos\\a.mp4");
    EXPECT_FALSE(localRow.sourceUrl);
    EXPECT_FALSE(localRow.id);

    // Progress is passed in as a fraction and kept as it is. The display fields are derived again
    // from the row: 90 seconds becomes "1:30", and the drive letter comes from the start of the
    // path.
    const VideoItem back = LibraryStore::toItem(localRow, 0.5, {});
    EXPECT_EQ(back.id, "C:\\Videos\\a.mp4");
    EXPECT_EQ(back.fileName, "a.mp4");
    EXPECT_EQ(back.duration, "1:30");
    EXPECT_EQ(back.driveLetter, "C:");
    EXPECT_EQ(back.fileSizeBytes, 1234);
    EXPECT_DOUBLE_EQ(back.progress, 0.5);

    const VideoRow onlineRow = LibraryStore::toRow(youtubeItem("abc"));
    EXPECT_EQ(onlineRow.sourceKey, "https://www.youtube.com/watch?v=abc");
    EXPECT_EQ(onlineRow.videoType, "NETWORK");
    EXPECT_EQ(onlineRow.sourcePlatform, "youtube");
    EXPECT_EQ(onlineRow.sourceUrl, "https://www.youtube.com/watch?v=abc");
    EXPECT_FALSE(onlineRow.filePath);
    // The override wins over the 3725 seconds in the row, so 61 gives "1:01".
    const VideoItem online = LibraryStore::toItem(onlineRow, 0, {.durationSecondsOverride = 61});
    EXPECT_EQ(online.sourceType, VideoSourceType::youtube);
    EXPECT_EQ(online.durationSeconds, 61);
    EXPECT_EQ(online.duration, "1:01");
    EXPECT_FALSE(online.driveLetter);
}

TEST_F(LibraryStoreTest, InstanceMustBeRegisteredFirst) {
    try {
        LibraryStore::instance();
        FAIL() << "expected the registration error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), "LibraryStore not initialized. Call setInstance() at startup.");
    }
    LibraryStore::setInstance(store.get());
    EXPECT_EQ(&LibraryStore::instance(), store.get());
    // The registered pointer does not own the store, which the fixture destroys after this test.
    // Leaving it set would hand later callers a dangling pointer.
    LibraryStore::setInstance(nullptr);

    // This service is never opened. The resulting error comes out when the task is awaited.
    DatabaseService closed(dir() + "/closed.db");
    LibraryStore early(closed);
    EXPECT_THROW(awaitTask(early.loadFavorites()), StateError);
}

TEST_F(LibraryStoreTest, ProgressAtNinetyFivePercentFinishesTheVideo) {
    const VideoItem item = localItem("/v/a.mp4", 600);
    awaitTask(store->recordPlayback(item));
    // 569 of 600 is 94.83 percent, just under the limit, so the position is kept. The table holds
    // percent, while loaded items carry a fraction from 0 to 1.
    awaitTask(store->saveProgress(item, 600, 569));
    const auto stored = awaitTask(ContinueWatchingRepository(*database).forVideo(idOf(item)));
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->progress, 94.8333, 1e-3);
    EXPECT_EQ(awaitTask(store->resumePosition(item)), 569);

    // 570 of 600 is exactly 95 percent and the limit is inclusive: the resume row goes and the
    // history entry counts as completed.
    awaitTask(store->saveProgress(item, 600, 570));
    EXPECT_EQ(count("continue_watching"), 0);
    EXPECT_FALSE(awaitTask(store->resumePosition(item)));
    EXPECT_EQ(count("playback_history WHERE completed_at IS NOT NULL"), 1);
    EXPECT_TRUE(awaitTask(store->loadRecentlyPlayed()).constFirst().completed);

    awaitTask(store->saveProgress(item, 600, 9000)); // past the end: clamped, still finished
    EXPECT_EQ(count("continue_watching"), 0);
    awaitTask(store->saveProgress(localItem("/v/new.mp4"), 0, 10)); // no length: nothing is stored
    EXPECT_EQ(count("videos"), 1);
}

TEST_F(LibraryStoreTest, ListChangesBumpTheirCountersEvenWhenNothingWasStored) {
    int favoritesSignals = 0;
    QObject::connect(store.get(), &LibraryStore::favoritesRevisionChanged, [&] { ++favoritesSignals; });

    awaitTask(store->removeFavorite(localItem("/v/never.mp4")));
    EXPECT_EQ(count("videos"), 0);
    EXPECT_EQ(store->favoritesRevision(), 1);
    EXPECT_EQ(favoritesSignals, 1);

    awaitTask(store->addFavorite(localItem("/v/a.mp4")));
    awaitTask(store->addWatchLater(localItem("/v/a.mp4")));
    // One removal and one addition make 2. The watch later list has its own counter, which has
    // moved only once.
    EXPECT_EQ(store->favoritesRevision(), 2);
    EXPECT_EQ(store->watchLaterRevision(), 1);
    EXPECT_EQ(ids(awaitTask(store->loadFavorites())), QStringList({"/v/a.mp4"}));

    awaitTask(store->removeWatchLater(localItem("/v/a.mp4")));
    EXPECT_EQ(store->watchLaterRevision(), 2);
    EXPECT_TRUE(awaitTask(store->loadWatchLater()).isEmpty());
    // Both lists refer to the same video, so leaving one must not touch the other.
    EXPECT_EQ(count("favorites"), 1);
}

TEST_F(LibraryStoreTest, AChangeThatFailsPartWayStoresNothing) {
    // Each change creates the video row first; a refused second table must undo it.
    const struct {
        const char* table;
        std::function<QCoro::Task<>(LibraryStore&, const VideoItem&)> change;
    } cases[] = {
        {"continue_watching", [](LibraryStore& s, const VideoItem& i) { return s.saveProgress(i, 600, 60); }},
        {"favorites", [](LibraryStore& s, const VideoItem& i) { return s.addFavorite(i); }},
        {"watch_later", [](LibraryStore& s, const VideoItem& i) { return s.addWatchLater(i); }},
        {"playback_history", [](LibraryStore& s, const VideoItem& i) { return s.recordPlayback(i); }},
        {"playback_prefs",
         [](LibraryStore& s, const VideoItem& i) {
             return s.savePlaybackPrefs(i, QString("a1"), std::nullopt, 0, std::nullopt);
         }},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        onDb([table](SqliteConnection& db) {
            // A TEMP trigger belongs to its connection and leaves the schema in the file alone; it
            // works here because the store writes through that same connection. ABORT undoes only
            // the refused insert and keeps an open transaction alive, so the video row disappears
            // only if the store rolls back.
            db.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main." + table +
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        });
        EXPECT_THROW(awaitTask(c.change(*store, localItem("/v/a.mp4", 600))), SqlError) << c.table;
        EXPECT_EQ(count("videos"), 0) << c.table;
        // Each turn reuses the trigger name, so the old one has to go before the next can be
        // created.
        onDb([](SqliteConnection& db) { db.exec("DROP TRIGGER temp.refuse"); });
    }
}

TEST_F(LibraryStoreTest, ListsCarryResumeDataAndTimes) {
    const VideoItem a = localItem("/v/a.mp4", 100);
    const VideoItem clip = youtubeItem("xyz");
    setNow(utc(2024, 5, 1, 10, 0, 0));
    awaitTask(store->addWatchLater(a));
    awaitTask(store->addWatchLater(clip));
    awaitTask(store->saveProgress(clip, 200, 50)); // the stored length replaces the row's own

    const QList<VideoItem> later = awaitTask(store->loadWatchLater());
    ASSERT_EQ(later.size(), 2);
    // The order of the two entries is not part of this test, so the clip is picked by id.
    const VideoItem& laterClip = later[0].id == a.id ? later[1] : later[0];
    EXPECT_EQ(laterClip.id, "https://www.youtube.com/watch?v=xyz"); // the source key, not "pl_…"
    EXPECT_EQ(laterClip.sourceType, VideoSourceType::youtube);
    EXPECT_DOUBLE_EQ(laterClip.progress, 0.25);
    EXPECT_EQ(laterClip.durationSeconds, 200);
    EXPECT_EQ(laterClip.duration, "3:20");
    ASSERT_TRUE(laterClip.addedDate); // the column default, read as UTC
    // Compared with the machine's time, not the 2024 override, because the database fills this
    // column itself.
    EXPECT_LT(qAbs(laterClip.addedDate->secsTo(QDateTime::currentDateTime())), 60);

    const QList<VideoItem> continuing = awaitTask(store->loadContinueWatching());
    ASSERT_EQ(continuing.size(), 1);
    EXPECT_DOUBLE_EQ(continuing[0].progress, 0.25);
    EXPECT_EQ(continuing[0].lastWatched, utc(2024, 5, 1, 10, 0, 0));
    // Comparing two QDateTime values compares instants whatever their zones, so the local clock
    // time needs this check of its own.
    EXPECT_EQ(continuing[0].lastWatched->time(), utc(2024, 5, 1, 10, 0, 0).toLocalTime().time());
}

TEST_F(LibraryStoreTest, HistoryShowsUnfinishedVideosAsNotCompleted) {
    const VideoItem a = localItem("/v/a.mp4", 100);
    const VideoItem b = localItem("/v/b.mp4", 100);
    setNow(utc(2024, 5, 1, 10, 0, 0));
    awaitTask(store->recordPlayback(a));
    awaitTask(store->saveProgress(a, 100, 99)); // finished
    setNow(utc(2024, 5, 1, 11, 0, 0));
    awaitTask(store->recordPlayback(b));
    awaitTask(store->saveProgress(b, 100, 100)); // finished, then watched again part way
    // Saving 40 of 100 creates a resume position again, and that makes the history show `b` as
    // unfinished.
    awaitTask(store->saveProgress(b, 100, 40));

    const QList<VideoItem> history = awaitTask(store->loadRecentlyPlayed());
    ASSERT_EQ(ids(history), QStringList({"/v/b.mp4", "/v/a.mp4"}));
    EXPECT_FALSE(history[0].completed);
    EXPECT_DOUBLE_EQ(history[0].progress, 0.4);
    EXPECT_EQ(history[0].lastPlayed, utc(2024, 5, 1, 11, 0, 0));
    EXPECT_EQ(history[0].lastWatched, history[0].lastPlayed);
    EXPECT_TRUE(history[1].completed);
    // A finished video has no resume position left, so its progress is 0 and only `completed`
    // tells it from one barely started.
    EXPECT_DOUBLE_EQ(history[1].progress, 0.0);

    awaitTask(store->clearProgress(b));
    EXPECT_TRUE(awaitTask(store->loadRecentlyPlayed()).constFirst().completed);
    awaitTask(store->clearHistory());
    EXPECT_TRUE(awaitTask(store->loadRecentlyPlayed()).isEmpty());
    EXPECT_EQ(count("videos"), 2); // the videos themselves stay
}

TEST_F(LibraryStoreTest, PlaybackPrefsAreStoredPerVideo) {
    const VideoItem item = localItem("/v/a.mp4");
    EXPECT_FALSE(awaitTask(store->loadPlaybackPrefs(item)));
    EXPECT_EQ(count("videos"), 0); // reading never creates a row

    awaitTask(store->savePlaybackPrefs(item, QString("3"), QString("/subs/a.srt"), -250, std::nullopt));
    const auto prefs = awaitTask(store->loadPlaybackPrefs(item));
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->audioTrackId, "3");
    EXPECT_EQ(prefs->subtitleFile, "/subs/a.srt");
    EXPECT_EQ(prefs->subtitleOffsetMs, -250);
    EXPECT_FALSE(prefs->subtitleSettings);

    // Saving replaces the record instead of merging into it: the missing subtitle file clears the
    // stored one.
    awaitTask(store->savePlaybackPrefs(item, std::nullopt, std::nullopt, 0, QString("{}")));
    EXPECT_FALSE(awaitTask(store->loadPlaybackPrefs(item))->subtitleFile);
}

TEST_F(LibraryStoreTest, AddingRefreshesTheStoredVideoWithoutErasingKnownValues) {
    VideoItem item = localItem("/v/a.mp4", 100);
    item.resolution = "1280x720";
    awaitTask(store->addFavorite(item));
    // This item knows neither length nor resolution. The new title is taken over, while the two
    // unknown values must leave the stored ones alone.
    VideoItem renamed = localItem("/v/a.mp4");
    renamed.title = "Renamed";
    awaitTask(store->addWatchLater(renamed));

    const VideoItem loaded = awaitTask(store->loadFavorites()).value(0);
    EXPECT_EQ(loaded.title, "Renamed");
    EXPECT_EQ(loaded.durationSeconds, 100);
    EXPECT_EQ(loaded.resolution, "1280x720");
    EXPECT_EQ(count("videos"), 1);
}
