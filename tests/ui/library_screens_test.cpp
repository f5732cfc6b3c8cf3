/*
 * Tests the states behind the history screen and the favorites and watch-later grids, without a
 * window. Most tests write entries to a real library store at chosen times, have the root load its
 * lists from it, and hand one of those lists to a screen state. The filtered list the screen
 * offers is then compared with the expected titles, and actions such as a tap or a removal are
 * followed into the playback, the dialogs or back into the store. The clock is stopped, so ages
 * and orders are exact. The order of calls matters: fill the store first, then load the lists.
 */
#include "app/library_lists.h"
#include "app/video_player_app_state.h"
#include "screens/library/recently_played_screen_state.h"
#include "screens/library/saved_videos_screen_state.h"
#include "support/await_task.h"
#include "support/clock.h"
#include "support/scripted_dialogs.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
// The stopped present, in UTC, so that results do not depend on the machine's zone. At 9:30 in the
// morning a video played 23 h 59 min ago dates from 9:31 the day before, which tells a filter that
// counts hours from one that goes by calendar day.
const QDateTime Now(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC);

// Uses the id as the path too. Unless a source is named, the video counts as a local file,
// whatever its id looks like.
VideoItem video(const QString& id, const QString& title, VideoSourceType source = VideoSourceType::local) {
    return VideoItem{.id = id, .title = title, .sourceType = source, .path = id};
}

// Titles in the order the filter shows them, so comparisons cover order as well as content.
QStringList titles(const VideoListFilter* list) {
    QStringList result;
    for (const VideoItem& item : list->items())
        result.append(item.title);
    return result;
}

// A root over a real library file; the library is filled through its store at
// chosen times, then the root loads its lists.
class LibraryScreensTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the root is created under the real clock and only what
    // a test does itself sees the stopped one.
    void SetUp() override {
        Clock::setOverride([] { return Now; });
    }
    void TearDown() override { Clock::reset(); }

    // Runs `step` with the clock at `time`.
    template <typename Step> void at(const QDateTime& time, Step step) {
        // The time is captured by value, as the clock may be asked at any point during the step.
        // The step has to finish its writes before it returns, which is why callers await their
        // tasks inside it: afterwards the clock is back at Now.
        Clock::setOverride([time] { return time; });
        step();
        Clock::setOverride([] { return Now; });
    }
    // Reads the lists from the store. Tests call it once their entries are written, because
    // writing to the store directly is not what fills the lists.
    void loadLists() { awaitTask(root->lists()->loadPersistedState()); }
    LibraryStore& store() { return *services.store; }

    // Declared before the root, which is built from it and has to be destroyed first.
    TestAppServices services;
    std::unique_ptr<VideoPlayerAppState> root =
        std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
};

} // namespace

TEST_F(LibraryScreensTest, TimeFiltersKeepWholeHoursDaysAndMonthsAtTheirBoundaries) {
    using namespace std::chrono;
    // An age and whether each filter should keep it. The cases lie on both sides of the limits of
    // 24 hours, 7 days and 30 days: an age just below a limit is kept, an age equal to it is not.
    struct Case {
        const char* title;
        seconds age;
        bool today, week, month;
    };
    const Case cases[] = {
        {"23h59m", hours(23) + minutes(59), true, true, true}, {"24h", hours(24), false, true, true},
        {"6d23h", days(6) + hours(23), false, true, true},     {"7d", days(7), false, false, true},
        {"29d23h", days(29) + hours(23), false, false, true},  {"30d", days(30), false, false, false},
    };
    // Each case has its own id, so each makes a history entry of its own instead of updating an
    // earlier one.
    for (const Case& c : cases) {
        at(Now.addSecs(-c.age.count()),
           [&] { awaitTask(store().recordPlayback(video("/v/" + QString(c.title), c.title))); });
    }
    // Two rows as SQLite's own default writes them: UTC text without a zone.
    awaitTask(store().recordPlayback(video("/v/sql-23h", "sql 23h59m")));
    awaitTask(store().recordPlayback(video("/v/sql-24h", "sql 24h")));
    // The two rows are first recorded in the normal way, at Now, and then given their age directly
    // in the database, since the store would write the time in its own format.
    awaitTask(services.database->run([](SqliteConnection& db) {
        // Such text has to be read as UTC. Taken as local time on a machine one hour ahead of UTC,
        // 09:31 would become 08:31 UTC, and the video played 23 h 59 min ago would be 24 h 59 min
        // old and drop out of Today.
        const auto sqliteText = [](const QDateTime& t) { return t.toUTC().toString("yyyy-MM-dd HH:mm:ss"); };
        const QString sql = "UPDATE playback_history SET played_at = ? "
                            "WHERE video_id = (SELECT id FROM videos WHERE source_key = ?)";
        db.execute(sql, {sqliteText(Now.addSecs(-(23 * 3600 + 59 * 60))), "/v/sql-23h"});
        db.execute(sql, {sqliteText(Now.addSecs(-24 * 3600)), "/v/sql-24h"});
    }));
    loadLists();
    // Six cases and the two rows rewritten in SQL.
    ASSERT_EQ(root->lists()->recentlyPlayed()->count(), 8);

    RecentlyPlayedScreenState screen;
    screen.setVideos(root->lists()->recentlyPlayed());
    EXPECT_EQ(screen.filteredVideos()->count(), 8) << "All Time keeps everything";

    // Applies one time filter and returns the titles as a set, since only membership matters here.
    // Each call replaces the filter of the call before, on the same screen.
    const auto kept = [&](int filter) {
        screen.setTimeFilter(filter);
        const QStringList shown = titles(screen.filteredVideos());
        return QSet<QString>(shown.begin(), shown.end());
    };
    const QSet<QString> today = kept(RecentlyPlayedScreenState::Today);
    const QSet<QString> week = kept(RecentlyPlayedScreenState::ThisWeek);
    const QSet<QString> month = kept(RecentlyPlayedScreenState::ThisMonth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(today.contains(c.title), c.today);
        EXPECT_EQ(week.contains(c.title), c.week);
        EXPECT_EQ(month.contains(c.title), c.month);
    }
    EXPECT_TRUE(today.contains("sql 23h59m"));
    EXPECT_FALSE(today.contains("sql 24h"));
    EXPECT_TRUE(week.contains("sql 24h"));
}

TEST_F(LibraryScreensTest, HistorySearchKeepsTheListOrderAndEmptiesOnNoMatch) {
    // Recorded from the oldest to the newest, while the history lists the newest first. "BEACH
    // party", played 100 seconds ago, therefore comes before "Beach Trip", played 300 seconds ago.
    at(Now.addSecs(-300), [&] { awaitTask(store().recordPlayback(video("/v/a", "Beach Trip"))); });
    at(Now.addSecs(-200), [&] { awaitTask(store().recordPlayback(video("/v/b", "Mountain"))); });
    at(Now.addSecs(-100), [&] { awaitTask(store().recordPlayback(video("/v/c", "BEACH party"))); });
    loadLists();

    RecentlyPlayedScreenState screen;
    screen.setVideos(root->lists()->recentlyPlayed());
    screen.setQuery("beach");
    EXPECT_EQ(titles(screen.filteredVideos()), QStringList({"BEACH party", "Beach Trip"}));
    // The query stays in force when the time filter changes; both have to match.
    screen.setTimeFilter(RecentlyPlayedScreenState::Today);
    EXPECT_EQ(titles(screen.filteredVideos()), QStringList({"BEACH party", "Beach Trip"}));
    screen.setQuery("nothing like it");
    EXPECT_EQ(screen.filteredVideos()->count(), 0);

    // The table needs a width above 900; at exactly 900 the cards are still used.
    EXPECT_FALSE(RecentlyPlayedScreenState::showsTable(900));
    EXPECT_TRUE(RecentlyPlayedScreenState::showsTable(901));
}

TEST_F(LibraryScreensTest, TapOffersToResumeAStoredPositionOrPlaysAtOnce) {
    // Minutes are not folded into hours: 3725 seconds are 62 times 60 plus 5, shown as 62:05, and
    // 7200 seconds give 120:00.
    EXPECT_EQ(RecentlyPlayedScreenState::resumeText(3725), "Resume from 62:05?");
    EXPECT_EQ(RecentlyPlayedScreenState::resumeText(59), "Resume from 0:59?");
    EXPECT_EQ(RecentlyPlayedScreenState::resumeText(7200), "Resume from 120:00?");

    // Real media files, because these two are actually handed to the player further down.
    const VideoItem stored = video(Media + "/h264_1s.mp4", "stored");
    const VideoItem fresh = video(Media + "/h264_6s.mp4", "fresh");
    awaitTask(store().recordPlayback(stored));
    awaitTask(store().recordPlayback(fresh));
    // The last number is the position, the 3725 seconds that the dialog must offer as 62:05. It
    // need not fit the clip's real length.
    awaitTask(store().saveProgress(stored, 7200, 3725));
    loadLists();

    ScriptedDialogs dialogs;
    RecentlyPlayedScreenState screen;
    screen.setVideos(root->lists()->recentlyPlayed());
    screen.setStore(root->store());
    screen.setPlayback(root->playback());
    screen.setDialogs(&dialogs);

    // Cancelled: nothing plays.
    awaitTask(screen.onVideoTap(stored));
    EXPECT_EQ(dialogs.resumeTexts, QStringList({"Resume from 62:05?"}));
    EXPECT_TRUE(dialogs.resumeCancelOffered);
    EXPECT_FALSE(root->playback()->hasCurrentVideo());

    // No stored position: plays without asking.
    awaitTask(screen.onVideoTap(fresh));
    // Still the one question from the first tap, so this video was played without asking.
    EXPECT_EQ(dialogs.resumeTexts.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return root->playback()->currentVideoId() == fresh.id; }));

    dialogs.resumeAnswer = false; // "Start Over"
    awaitTask(screen.onVideoTap(stored));
    EXPECT_EQ(dialogs.resumeTexts.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return root->playback()->currentVideoId() == stored.id; }));
    // Starting over has to ignore the stored 3725 seconds and begin at zero.
    EXPECT_EQ(root->playback()->resumeSeconds(), 0);
}

TEST_F(LibraryScreensTest, SavedVideosSortAsTheTableSays) {
    // Favorites stored A, B, C: the newest first gives C, B, A.
    const QList<VideoItem> favorites{
        {.id = "/f/a", .title = "apple", .path = "/f/a", .durationSeconds = 60, .resolution = "1920x1080"},
        {.id = "/f/b", .title = "Banana", .path = "/f/b", .resolution = "854x480"},
        {.id = "/f/c", .title = "Cherry", .path = "/f/c", .durationSeconds = 300},
    };
    // Adds the entries 600, 540 and 480 seconds before Now, one minute apart, so the last one is
    // the newest.
    for (int i = 0; i < favorites.size(); ++i)
        at(Now.addSecs(-600 + i * 60), [&] { awaitTask(store().addFavorite(favorites.at(i))); });
    loadLists();

    SavedVideosScreenState screen;
    screen.setVideos(root->lists()->favorites());
    // Fetched once: the same filter object has to rearrange itself on each change of the sort
    // order.
    const VideoListFilter* shown = screen.filteredVideos();
    EXPECT_EQ(titles(shown), QStringList({"Cherry", "Banana", "apple"}));

    // Besides the order, this covers missing values, which go last: Banana has no duration and
    // Cherry no resolution. Durations run from the longest, 300 before 60, and resolutions are
    // compared as text in descending order.
    const std::pair<const char*, QStringList> orders[] = {
        {"Name", {"Banana", "Cherry", "apple"}}, // character codes: capitals first
        {"Duration", {"Cherry", "apple", "Banana"}},
        {"Resolution", {"Banana", "apple", "Cherry"}}, // "854…" > "1920…" as text
        {"Recently Added", {"Cherry", "Banana", "apple"}},
    };
    for (const auto& [label, expected] : orders) {
        screen.setSortLabel(label);
        EXPECT_EQ(screen.sortLabel(), label);
        EXPECT_EQ(titles(shown), expected) << label;
    }
    screen.setSortLabel("Size"); // not an option
    EXPECT_EQ(screen.sortLabel(), "Recently Added");
}

TEST_F(LibraryScreensTest, WatchLaterRecentlyAddedListsUndatedEntriesLast) {
    // Handed to the screen directly, without the store, so that an entry can lack its date. The
    // rows are given in the reverse of the expected order, so an unsorted list would fail.
    VideoListModel received;
    received.setItems({
        {.id = "u", .title = "undated"},
        {.id = "o", .title = "old", .addedDate = Now.addDays(-3)},
        {.id = "n", .title = "new", .addedDate = Now.addDays(-1)},
    });
    SavedVideosScreenState screen;
    screen.setKind(SavedVideosScreenState::WatchLater);
    screen.setVideos(&received);
    EXPECT_EQ(titles(screen.filteredVideos()), QStringList({"new", "old", "undated"}));
}

TEST_F(LibraryScreensTest, AnUpdatedRowReachesTheScreenInPlace) {
    VideoListModel list;
    list.setItems({video("/v/a", "a"), video("/v/b", "b"), video("/v/c", "c")});
    SavedVideosScreenState screen;
    screen.setVideos(&list);
    const VideoListFilter* shown = screen.filteredVideos();
    for (const char* sort : {"Recently Added", "Name"}) {
        screen.setSortLabel(sort);
        // Made anew in each pass, and after the sort order is set, so it counts just the update
        // that follows.
        QSignalSpy changed(shown, &QAbstractItemModel::dataChanged);
        // A different value in each pass, so the second update really changes the row again.
        const double progress = sort == QStringLiteral("Name") ? 0.75 : 0.5;
        list.updateVideo("/v/b", [&](VideoItem& item) { item.progress = progress; });
        ASSERT_EQ(changed.count(), 1) << sort;
        // The index comes from the filter, not from the source list, so it is resolved through the
        // filter. Reading "b" back shows that the changed source row was mapped to the right shown
        // row.
        const QModelIndex row = changed.first().at(0).value<QModelIndex>();
        EXPECT_EQ(shown->data(row, VideoListModel::VideoRole).value<VideoItem>().title, "b") << sort;
        EXPECT_EQ(shown->data(row, VideoListModel::VideoRole).value<VideoItem>().progress, progress) << sort;
    }
}

TEST_F(LibraryScreensTest, SearchAndSourceFilterNarrowTheGridNotTheCount) {
    const std::tuple<const char*, const char*, VideoSourceType> entries[] = {
        {"/s/1", "Holiday clip", VideoSourceType::local},
        {"https://youtu.be/x", "holiday vlog", VideoSourceType::youtube},
        {"https://vimeo.com/1", "Short film", VideoSourceType::vimeo},
        {"https://e.com/live.m3u8", "Live", VideoSourceType::hls},
    };
    for (const auto& [id, title, source] : entries)
        awaitTask(store().addWatchLater(video(id, title, source)));
    loadLists();

    SavedVideosScreenState screen;
    screen.setKind(SavedVideosScreenState::WatchLater);
    screen.setVideos(root->lists()->watchLater());
    const VideoListFilter* shown = screen.filteredVideos();

    struct Case {
        QString query;
        QString source;
        int expected;
    };
    // Matching ignores case but does not trim: " holiday" finds nothing, as no title has a space
    // before that word. Query and source have to match together, which leaves one of the two
    // holiday videos for YouTube.
    const Case cases[] = {
        {"HOLIDAY", "All Sources", 2}, {"holiday", "YouTube", 1}, {" holiday", "All Sources", 0},
        {"", "HLS Stream", 1},         {"", "Vimeo", 1},          {"", "Instagram", 0},
        {"", "All Sources", 4},
    };
    // One screen serves all cases, so both settings are written each time; otherwise a case would
    // inherit the query or source of the one before.
    for (const Case& c : cases) {
        screen.setQuery(c.query);
        screen.setSourceFilter(c.source);
        EXPECT_EQ(shown->count(), c.expected) << c.query.toStdString() << " / " << c.source.toStdString();
        // The line counts the whole list, so it says 4 even where the filters leave nothing.
        EXPECT_EQ(screen.countText(), "4 videos saved for later");
    }
    // The choices are fixed and in this order, whether or not the list holds a video of that
    // source.
    EXPECT_EQ(SavedVideosScreenState::sourceFilterLabels(),
              QStringList({"All Sources", "Local", "Network", "YouTube", "Instagram", "Facebook", "Vimeo",
                           "Dailymotion", "HLS Stream"}));
}

TEST_F(LibraryScreensTest, RemovingTheLastFavoriteEmptiesTheScreenAndTheLibrary) {
    const VideoItem only = video("/f/only", "Only one");
    awaitTask(store().addFavorite(only));
    loadLists();

    SavedVideosScreenState screen;
    screen.setVideos(root->lists()->favorites());
    screen.setPlayback(root->playback());
    EXPECT_EQ(screen.countText(), "1 favorite videos");
    QSignalSpy messages(&screen, &SavedVideosScreenState::showAppSnackBar);

    // The screen's list and its message change at once, so they are checked without waiting. The
    // store follows later and is polled at the end.
    screen.remove(0);
    EXPECT_EQ(screen.totalCount(), 0);
    EXPECT_EQ(screen.filteredVideos()->count(), 0);
    EXPECT_EQ(screen.countText(), "0 favorite videos");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().first().toString(), "Removed from favorites");
    ASSERT_TRUE(waitUntil([&] { return awaitTask(store().loadFavorites()).isEmpty(); }));
}

TEST_F(LibraryScreensTest, MovingAWatchLaterEntryMakesItAFavorite) {
    const VideoItem moved = video("/w/moved", "Moved");
    const VideoItem stays = video("/w/stays", "Stays");
    // Both entries are added at the same stopped time, so the test confirms which one is in row 0
    // before moving it.
    awaitTask(store().addWatchLater(stays));
    awaitTask(store().addWatchLater(moved));
    loadLists();

    SavedVideosScreenState screen;
    screen.setKind(SavedVideosScreenState::WatchLater);
    screen.setVideos(root->lists()->watchLater());
    screen.setPlayback(root->playback());
    QSignalSpy messages(&screen, &SavedVideosScreenState::showAppSnackBar);
    ASSERT_EQ(titles(screen.filteredVideos()).first(), "Moved");

    screen.moveToFavorites(0);
    EXPECT_EQ(titles(screen.filteredVideos()), QStringList({"Stays"}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().first().toString(), "Moved to Favorites");
    ASSERT_TRUE(waitUntil([&] {
        // Loaded anew on each poll, so this sees what was stored and not the lists in memory.
        const QList<VideoItem> favorites = awaitTask(store().loadFavorites());
        return favorites.size() == 1 && favorites.first().id == moved.id;
    }));
    // Read once, without polling: by the time the favorite is stored, the entry has to be gone
    // from watch later.
    const QList<VideoItem> watchLater = awaitTask(store().loadWatchLater());
    ASSERT_EQ(watchLater.size(), 1);
    EXPECT_EQ(watchLater.first().id, stays.id);
}

TEST(SavedVideosGrid, ColumnsFollowTheWidth) {
    // Each step needs a width above its limit: 1200 still gives three columns and 1201 gives four.
    // A width of 0, as before the first layout, gives one column, never none.
    const std::pair<double, int> cases[] = {{1201, 4}, {1200, 3}, {901, 3}, {900, 2},
                                            {601, 2},  {600, 1},  {0, 1}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(SavedVideosScreenState::columnsFor(width), columns) << width;
}
