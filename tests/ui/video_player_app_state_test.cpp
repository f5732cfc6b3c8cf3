#include "app/app_navigation.h"
#include "app/command_line_videos.h"
#include "app/library_lists.h"
#include "app/media_keys.h"
#include "app/playback/player_actions.h"
#include "app/playback_orchestrator.h"
#include "app/taskbar_service.h"
#include "app/theme.h"
#include "app/video_player_app_state.h"
#include "database/settings_service.h"
#include "screens/player/player_screen_state.h"
#include "support/await_task.h"
#include "support/clock.h"
#include "support/qt_printers.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Only these two delays are shortened. The settling time before the start-up scan keeps its
// default except in the test that sets it.
constexpr AppTiming kFast{.jumpListDelayMs = 20, .mediaKeyWindowMs = 40};
const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Items v0, v1 and so on without a path, for tests that look at the queue and not at the playing
// of a file.
QList<VideoItem> items(int n) {
    QList<VideoItem> list;
    for (int i = 0; i < n; ++i)
        list.append(VideoItem{.id = QString("v%1").arg(i), .title = QString("Video %1").arg(i)});
    return list;
}

// The path doubles as the id, so two calls with the same name give items with the same id, and
// currentVideoId() can be compared with a path.
VideoItem mediaItem(const QString& name) {
    const QString path = Media + "/" + name;
    return VideoItem{.id = path, .title = name, .path = path, .fileName = name};
}

QStringList ids(const VideoListModel* list) {
    QStringList result;
    for (const VideoItem& item : list->items())
        result.append(item.id);
    return result;
}

// Returns once a timer of `ms` started now has fired: by then every timer of the
// same length started before it has fired too.
void waitOut(int ms) {
    // A precise timer, because Qt's default coarse timers may fire some percent early, which would
    // break the promise above.
    QTimer marker;
    marker.setTimerType(Qt::PreciseTimer);
    marker.setSingleShot(true);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(ms + 1);
    // The wait is bounded generously for a busy machine: 20 ms gives up after 20 * 10 + 1000 =
    // 1200 ms.
    ASSERT_TRUE(fired.wait(ms * 10 + 1000));
}

// The player screen bound to the root as the window binds it.
std::unique_ptr<PlayerScreenState> bindPlayerScreen(VideoPlayerAppState& state) {
    auto screen = std::make_unique<PlayerScreenState>();
    PlaybackOrchestrator* playback = state.playback();
    PlayerScreenState* s = screen.get();
    s->classBegin();
    s->setSession(playback->session());
    s->componentComplete();
    QObject::connect(playback, &PlaybackOrchestrator::sessionChanged, s,
                     [s, playback] { s->setSession(playback->session()); });
    return screen;
}

// A key press as the window's content hands it on.
bool key(VideoPlayerAppState& state, int key, int modifiers = Qt::NoModifier) {
    return state.actions()->handleKey(key, modifiers, {}, false);
}

// Plays `items[index]` with `items` as the queue and waits until it is current.
void playQueue(VideoPlayerAppState& state, const QList<VideoItem>& items, int index) {
    // The index must lie within the list, as at() does not accept others. The current video may
    // follow the request only later, hence the wait.
    state.playback()->playFromQueue(items, items.at(index));
    ASSERT_TRUE(waitUntil([&] { return state.playback()->currentVideoId() == items.at(index).id; }));
}

class VideoPlayerAppStateTest : public ::testing::Test {
protected:
    // The settings service is one instance for the whole process, so values saved by one test
    // would reach the next. The volume checks, for example, count on starting from 75.
    void SetUp() override { resetSettings(); }

    void resetSettings(const PlaybackSettings& settings = {}) {
        awaitTask(services.settings->saveSettings(settings));
    }

    std::unique_ptr<VideoPlayerAppState> makeState(QStringList arguments = {}) {
        return std::make_unique<VideoPlayerAppState>(std::move(arguments), services.services(), kFast);
    }
    // Starts the root and waits until its lists and the start-up scan are in.
    void startAndSettle(VideoPlayerAppState& state) {
        // Continue watching is the last of the four lists a load replaces.
        QSignalSpy loaded(state.lists()->continueWatching(), &QAbstractItemModel::modelReset);
        state.start();
        // The loads may all finish before start() returns when the database thread
        // outruns this one, so the signal can be in before any wait.
        ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }, 20000)) << "the library lists never arrived";
        ASSERT_TRUE(waitUntil([&] {
            return !state.scanService()->isScanning() && state.scanService()->stats().lastScan.has_value();
        }));
    }

    TestAppServices services;
};

} // namespace

TEST(TaskbarService, ParsesTheFirstJumpListArgument) {
    using TaskbarService::parseJumpListArg;
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list=watchlater"}), "watchlater");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list=x=playlists"}),
              "playlists"); // the last piece counts
    EXPECT_EQ(parseJumpListArg({"--jump-list=favorites", "--jump-list=playlists"}), "favorites");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list="}), "");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list", "favorites"}), std::nullopt);
    EXPECT_EQ(parseJumpListArg({}), std::nullopt);
    EXPECT_EQ(TaskbarService::sectionForJumpList("favorites"), AppNavigation::Favorites);
    EXPECT_EQ(TaskbarService::sectionForJumpList("watchlater"), AppNavigation::WatchLater);
    EXPECT_EQ(TaskbarService::sectionForJumpList("playlists"), AppNavigation::Playlists);
    EXPECT_EQ(TaskbarService::sectionForJumpList("history"), std::nullopt);
}

TEST_F(VideoPlayerAppStateTest, JumpListOpensItsSectionAfterTheDelay) {
    const std::pair<const char*, int> cases[] = {
        {"--jump-list=watchlater", 3},
        {"--jump-list=a=playlists", 4},
        {"--jump-list=favorites", 1},
        {"--jump-list=settings", 0},
        {"--other", 0},
    };
    for (const auto& [argument, section] : cases) {
        auto state = makeState({"corvanel", argument});
        state->start();
        EXPECT_EQ(state->navigation()->section(), 0) << argument; // not before the delay
        waitOut(kFast.jumpListDelayMs);
        EXPECT_EQ(state->navigation()->section(), section) << argument;
    }
}

TEST_F(VideoPlayerAppStateTest, SectionTableAndNavigation) {
    using Page = AppNavigation::Page;
    auto state = makeState();
    EXPECT_EQ(state->screen(), AppNavigation::Page::Home);
    // The section screen shows a library section (unknown ones show home); all but
    // the playlists offer a refresh.
    const struct {
        int section;
        AppNavigation::Page screen;
        int librarySection;
        bool refreshable;
    } table[] = {
        {1, Page::Favorites, 1, true},  {2, Page::History, 2, true},  {3, Page::WatchLater, 3, true},
        {4, Page::Playlists, 4, false}, {5, Page::Settings, 5, true}, {6, Page::NoVideo, 0, true},
        {7, Page::Home, 0, true},       {-1, Page::Home, 0, true},    {0, Page::Home, 0, true},
    };
    for (const auto& row : table) {
        state->navigate(AppNavigation::Section(row.section));
        EXPECT_EQ(state->screen(), row.screen) << row.section;
        EXPECT_EQ(state->navigation()->librarySection(), row.librarySection) << row.section;
        EXPECT_EQ(state->navigation()->refreshable(), row.refreshable) << row.section;
    }

    // Each property announces its own change, once, and only when it changes.
    AppNavigation* navigation = state->navigation();
    QSignalSpy section(navigation, &AppNavigation::sectionChanged);
    QSignalSpy screen(state.get(), &VideoPlayerAppState::screenChanged);
    QSignalSpy lastSection(navigation, &AppNavigation::lastSectionChanged);
    QSignalSpy librarySection(navigation, &AppNavigation::librarySectionChanged);
    QSignalSpy refreshable(navigation, &AppNavigation::refreshableChanged);
    QSignalSpy pip(navigation, &AppNavigation::pipActiveChanged);
    state->navigate(AppNavigation::Playlists);
    EXPECT_EQ(section.size(), 1);
    EXPECT_EQ(screen.size(), 1);
    EXPECT_EQ(lastSection.size(), 1);
    EXPECT_EQ(librarySection.size(), 1);
    EXPECT_EQ(refreshable.size(), 1);
    state->navigate(AppNavigation::Player);
    EXPECT_EQ(state->navigation()->lastSection(), 4); // the player is never the last section
    EXPECT_EQ(state->navigation()->section(), 6);
    EXPECT_EQ(lastSection.size(), 1);
    EXPECT_EQ(section.size(), 2);
    EXPECT_EQ(pip.size(), 0);

    QSignalSpy home(navigation, &AppNavigation::homeSectionChanged);
    state->navigation()->setHomeSection(AppNavigation::OnlineUrl);
    state->navigation()->setHomeSection(AppNavigation::OnlineUrl);
    EXPECT_EQ(state->navigation()->homeSection(), 1);
    EXPECT_EQ(home.size(), 1);
}

TEST(AppNavigation, LeavingThePlayerWithoutAPlayingVideoForgetsIt) {
    // A loaded video whose player is not made yet waits on the loading view.
    EXPECT_EQ(AppNavigation::screenFor(AppNavigation::Player, true, false),
              AppNavigation::Page::PlayerLoading);
    EXPECT_EQ(AppNavigation::screenFor(AppNavigation::Player, true, true), AppNavigation::Page::Player);

    AppNavigation navigation;
    QSignalSpy left(&navigation, &AppNavigation::playerLeft);
    navigation.navigate(AppNavigation::Player, false);
    navigation.navigate(AppNavigation::Player, false);
    EXPECT_TRUE(left.isEmpty()) << "staying on the player leaves nothing";
    navigation.navigate(AppNavigation::Favorites, false);
    ASSERT_EQ(left.size(), 1);
    EXPECT_FALSE(left.at(0).at(0).toBool()) << "nothing to keep in the floating view";
    EXPECT_FALSE(navigation.pipActive());
    navigation.navigate(AppNavigation::History, true);
    EXPECT_EQ(left.size(), 1) << "only a move away from the player leaves it";
    EXPECT_FALSE(navigation.pipActive());
}

TEST_F(VideoPlayerAppStateTest, LeavingThePlayerKeepsAPlayingVideoInTheFloatingView) {
    auto state = makeState();
    QSignalSpy screen(state.get(), &VideoPlayerAppState::screenChanged);
    QSignalSpy player(state->playback(), &PlaybackOrchestrator::playerChanged);
    playQueue(*state, {mediaItem("h264_6s.mp4")}, 0);
    EXPECT_EQ(state->screen(), AppNavigation::Page::Player);
    EXPECT_EQ(screen.size(), 1) << "straight to the player, no loading view in between";
    EXPECT_EQ(player.size(), 1);
    state->navigate(AppNavigation::History);
    EXPECT_TRUE(state->navigation()->pipActive());
    EXPECT_TRUE(state->playback()->hasCurrentVideo());
    state->navigate(AppNavigation::Player); // back to the full player
    EXPECT_FALSE(state->navigation()->pipActive());
    EXPECT_EQ(state->screen(), AppNavigation::Page::Player);
    // The player screen's minimise: the last section, the floating view over it.
    state->navigation()->minimizePlayer();
    EXPECT_EQ(state->navigation()->section(), 2);
    EXPECT_TRUE(state->navigation()->pipActive());
    EXPECT_TRUE(state->playback()->hasCurrentVideo());
    EXPECT_EQ(player.size(), 1) << "one player for the life of the root";
}

TEST_F(VideoPlayerAppStateTest, TheFloatingViewKeepsSavingProgressAndRecordsAnEndThere) {
    // Ten seconds pass for each real one, so the save throttle lets reports through often.
    const QDateTime start = QDateTime::currentDateTime();
    QElapsedTimer real;
    real.start();
    Clock::setOverride([&] { return start.addMSecs(real.elapsed() * 10); });
    const auto restoreClock = qScopeGuard([] { Clock::reset(); });
    auto state = makeState();
    const QList<VideoItem> queue = {mediaItem("h264_6s.mp4"), mediaItem("long_60s.mp4")};
    auto screen = bindPlayerScreen(*state);
    playQueue(*state, queue, 0);
    ASSERT_TRUE(waitUntil([&] { return screen->session() && screen->session()->loader().started(); }));
    state->navigate(AppNavigation::Favorites);
    ASSERT_TRUE(state->navigation()->pipActive());
    screen.reset(); // the player page goes with its section
    const auto stored = [&](const VideoItem& item) {
        return awaitTask(services.store->resumePosition(item)).value_or(-1);
    };
    ASSERT_TRUE(waitUntil([&] { return stored(queue[0]) >= 1; }));
    const int first = stored(queue[0]);
    EXPECT_TRUE(waitUntil([&] { return stored(queue[0]) > first; })) << "the stored position grows";

    // The end in the floating view: finished in the history, the next item plays on there.
    ASSERT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[1].id; }, 20000));
    EXPECT_EQ(state->navigation()->section(), 1);
    EXPECT_TRUE(state->navigation()->pipActive());
    EXPECT_EQ(stored(queue[0]), -1) << "a finished video leaves continue watching";
    const QList<VideoItem> history = awaitTask(services.store->loadRecentlyPlayed());
    const auto ended = std::find(history.cbegin(), history.cend(), queue[0]);
    ASSERT_NE(ended, history.cend());
    EXPECT_TRUE(ended->completed);
    // The history on screen says so too, without a reload.
    const QList<VideoItem>& shown = state->lists()->recentlyPlayed()->items();
    const auto shownEnded = std::find(shown.cbegin(), shown.cend(), queue[0]);
    ASSERT_NE(shownEnded, shown.cend());
    EXPECT_TRUE(shownEnded->completed);
    // The item loaded in the background saves its progress too.
    EXPECT_TRUE(waitUntil([&] { return stored(queue[1]) >= 1; }));
}

TEST_F(VideoPlayerAppStateTest, QueueDerivedValues) {
    auto state = makeState();
    EXPECT_FALSE(state->playback()->hasNext());
    EXPECT_FALSE(state->playback()->hasPrevious());
    QSignalSpy next(state->playback(), &PlaybackOrchestrator::hasNextChanged);
    QSignalSpy previous(state->playback(), &PlaybackOrchestrator::hasPreviousChanged);
    // From no queue to the last of three items: a previous item appears, which gives one signal,
    // while the missing next item stays missing and gives none.
    playQueue(*state, items(3), 2);
    EXPECT_FALSE(state->playback()->hasNext()); // last item
    EXPECT_TRUE(state->playback()->hasPrevious());
    EXPECT_EQ(next.size(), 0);
    EXPECT_EQ(previous.size(), 1);
    // At the first item both values turn round: next goes to true for its first signal, previous
    // back to false for its second.
    playQueue(*state, items(3), 0);
    EXPECT_TRUE(state->playback()->hasNext());
    EXPECT_FALSE(state->playback()->hasPrevious());
    EXPECT_EQ(next.size(), 1);
    EXPECT_EQ(previous.size(), 2);
    EXPECT_EQ(state->playback()->queueIndex(), 0);
    EXPECT_EQ(state->playback()->currentVideoId(), "v0");
    // Without a length there is nothing to divide the position by, and the progress must read 0.
    EXPECT_DOUBLE_EQ(state->playback()->liveProgress(), 0.0); // no length reported yet
}

TEST_F(VideoPlayerAppStateTest, StartLoadsTheLibraryScansAndOpensTheResolverCaches) {
    const VideoItem a = mediaItem("h264_1s.mp4"), b = mediaItem("h264_6s.mp4"), c = mediaItem("halves.mp4");
    awaitTask(services.store->addFavorite(a));
    awaitTask(services.store->addFavorite(b)); // newest favorite first
    awaitTask(services.store->addWatchLater(c));
    awaitTask(services.store->recordPlayback(a));
    awaitTask(services.store->recordPlayback(c));
    awaitTask(services.store->saveProgress(c, 100, 30));
    auto cacheRow = [](SqliteConnection& db) {
        db.execute("INSERT INTO metadata_cache (url, title, expires_at) VALUES (?, ?, NULL)",
                   {"https://www.youtube.com/watch?v=abc", "Cached"});
        return 0;
    };
    awaitTask(services.database->run(cacheRow));
    // Big enough to count as a video.
    ASSERT_TRUE(QFile::copy(Media + "/h264_6s.mp4", services.driveDir() + "/found.mp4"));

    auto state = makeState();
    // Nothing is read before the window's first frame: a load started by now would
    // be in before this one.
    awaitTask(services.store->loadFavorites());
    EXPECT_EQ(state->lists()->favorites()->count(), 0);
    EXPECT_EQ(services.resolver->getCacheStats().value("metadataCache"), 0);

    startAndSettle(*state);
    EXPECT_EQ(ids(state->lists()->favorites()), QStringList({b.id, a.id}));
    EXPECT_EQ(ids(state->lists()->watchLater()), QStringList({c.id}));
    EXPECT_EQ(ids(state->lists()->recentlyPlayed()), QStringList({c.id, a.id}));
    EXPECT_EQ(ids(state->lists()->continueWatching()), QStringList({c.id}));
    EXPECT_EQ(services.resolver->getCacheStats().value("metadataCache"), 1);
    const PagedResult found = state->scanService()->getAllVideos(10, 0);
    ASSERT_EQ(found.items.size(), 1);
    EXPECT_EQ(found.items.at(0).path, services.driveDir() + "/found.mp4");
    EXPECT_EQ(state->thumbnailService(), services.thumbnails.get());
}

TEST_F(VideoPlayerAppStateTest, ContinueWatchingFillsInWhatTheLibraryKnowsOfAFile) {
    // Played from the command line and from a pasted link: stored without details.
    const QString path = services.driveDir() + "/found.mp4";
    ASSERT_TRUE(QFile::copy(Media + "/h264_6s.mp4", path));
    const VideoItem file{.id = path, .title = "found", .path = path};
    const VideoItem link{.id = "https://example.com/a.mp4",
                         .title = "a",
                         .sourceType = VideoSourceType::network,
                         .path = "https://example.com/a.mp4"};
    for (const VideoItem& item : {file, link})
        awaitTask(services.store->recordPlayback(item));
    awaitTask(services.store->saveProgress(file, 6, 2));
    awaitTask(services.store->saveProgress(link, 125, 10));

    auto state = makeState();
    startAndSettle(*state);
    const auto shown = [&](const QString& id) {
        const QList<VideoItem>& items = state->lists()->continueWatching()->items();
        const auto found = std::find(items.cbegin(), items.cend(), VideoItem{.id = id});
        return found == items.cend() ? VideoItem{} : *found;
    };
    EXPECT_EQ(shown(link.id).duration, "2:05") << "the length the player measured";
    // The scan's probe learns the resolution after the scan has ended.
    ASSERT_TRUE(waitUntil([&] { return shown(file.id).resolution.has_value(); }, 20000));
    const LocalVideoEntry scanned = state->scanService()->getAllVideos(10, 0).items.value(0);
    const VideoItem card = shown(file.id);
    EXPECT_EQ(card.duration, "0:06");
    EXPECT_EQ(card.fileSizeBytes, QFileInfo(path).size());
    EXPECT_EQ(card.resolution, scanned.resolution);
    EXPECT_EQ(card.lastModified, scanned.modified);

    // The library keeps what the card learned: the history reads it too.
    ASSERT_TRUE(waitUntil([&] {
        const QList<VideoItem> history = awaitTask(services.store->loadRecentlyPlayed());
        const auto found = std::find(history.cbegin(), history.cend(), file);
        return found != history.cend() && found->fileSizeBytes == card.fileSizeBytes &&
               found->resolution == card.resolution;
    }));
}

TEST_F(VideoPlayerAppStateTest, AVideoNamedAtStartPlaysBeforeTheStartUpScanBegins) {
    ASSERT_TRUE(QFile::copy(Media + "/h264_6s.mp4", services.driveDir() + "/found.mp4"));
    AppTiming timing = kFast;
    // With 600 ms of settling the video should be past the 0.5 s checked below when the scan
    // begins, which leaves about 0.1 s of tolerance.
    timing.startupScanSettleMs = 600;
    // Built directly, because makeState() would pass the common timings.
    VideoPlayerAppState state({"corvanel", Media + "/long_60s.mp4"}, services.services(), timing);
    // Bound before the start, so that the video named in the arguments is opened in the engine
    // when the root asks for it.
    auto screen = bindPlayerScreen(state);
    // Stays empty until a scan reports itself running, so a scan that was never seen to start
    // fails the test.
    std::optional<double> positionAtScan;
    QObject::connect(state.scanService(), &RealLocalVideoScanService::statsChanged, &state,
                     [&](const LibraryScanStats& stats) {
                         // Only the first report of a running scan is taken, since later ones
                         // would show a position further on. Without a player the value is -1,
                         // which fails the check on the position.
                         if (stats.isScanning && !positionAtScan)
                             positionAtScan =
                                 state.playback()->player() ? state.playback()->player()->position() : -1;
                     });
    state.start();
    ASSERT_TRUE(waitUntil([&] { return state.scanService()->stats().lastScan.has_value(); }, 20000));
    ASSERT_TRUE(positionAtScan.has_value());
    // The video showed its first frame and played on for the settling time first.
    EXPECT_GE(*positionAtScan, 0.5);
    EXPECT_EQ(state.scanService()->getAllVideos(10, 0).items.size(), 1);
}

TEST_F(VideoPlayerAppStateTest, ListsFollowTheStoreCountersRefreshAndClearing) {
    auto state = makeState();
    startAndSettle(*state);
    const VideoItem a = mediaItem("h264_1s.mp4"), b = mediaItem("h264_6s.mp4");

    // The counters reload favorites and watch later on their own.
    awaitTask(services.store->addFavorite(a));
    ASSERT_TRUE(waitUntil([&] { return state->lists()->favorites()->count() == 1; }));
    awaitTask(services.store->addWatchLater(b));
    ASSERT_TRUE(waitUntil([&] { return state->lists()->watchLater()->count() == 1; }));
    awaitTask(services.store->removeWatchLater(b));
    ASSERT_TRUE(waitUntil([&] { return state->lists()->watchLater()->count() == 0; }));

    // History and continue watching have no counter: a refresh brings them in.
    awaitTask(services.store->recordPlayback(a));
    awaitTask(services.store->saveProgress(a, 100, 40));
    awaitTask(services.store->loadRecentlyPlayed()); // a reload would be in before this one
    EXPECT_EQ(state->lists()->recentlyPlayed()->count(), 0);
    QSignalSpy snack(state.get(), &VideoPlayerAppState::showAppSnackBar);
    state->lists()->refreshAll();
    ASSERT_TRUE(waitUntil([&] { return !snack.isEmpty(); }));
    EXPECT_EQ(snack.at(0).at(0).toString(), "Refreshed");
    EXPECT_EQ(ids(state->lists()->recentlyPlayed()), QStringList({a.id}));
    EXPECT_EQ(ids(state->lists()->continueWatching()), QStringList({a.id}));

    // Leaving the player reloads continue watching.
    awaitTask(services.store->clearProgress(a));
    state->navigate(AppNavigation::Player);
    state->navigate(AppNavigation::Home);
    ASSERT_TRUE(waitUntil([&] { return state->lists()->continueWatching()->count() == 0; }));

    // Clearing the history empties the list at once, the library soon after.
    state->lists()->clearHistory();
    EXPECT_EQ(state->lists()->recentlyPlayed()->count(), 0);
    ASSERT_TRUE(waitUntil([&] { return awaitTask(services.store->loadRecentlyPlayed()).isEmpty(); }));
}

TEST_F(VideoPlayerAppStateTest, ARootRemovedBeforeItsLoadsArriveIsLeftAlone) {
    awaitTask(services.store->addFavorite(mediaItem("h264_1s.mp4")));
    auto state = makeState();
    state->start();
    state->lists()->refreshAll();
    state.reset();
    // The loads finish after the root has gone. The root's four loads run one after
    // another; each round trip here lets them take one more step.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(awaitTask(services.store->loadFavorites()).size(), 1);
}

TEST_F(VideoPlayerAppStateTest, SettingsAtCreationAndTheirChanges) {
    PlaybackSettings saved;
    saved.themeMode = AppThemeMode::dark;
    saved.volume = 90;
    saved.pipOffsetX = 40;
    saved.pipOffsetY = 50;
    resetSettings(saved);
    auto state = makeState();
    EXPECT_EQ(state->settings()->themeMode(), int(AppThemeMode::dark));
    EXPECT_TRUE(services.theme->dark());
    EXPECT_EQ(state->pipPlacement()->offset(), QPointF(40, 50));
    EXPECT_EQ(state->settings()->playbackSettings(), saved);

    // A theme change replaces the record and saves it with every other value kept.
    state->settings()->changeThemeMode(int(AppThemeMode::light));
    EXPECT_FALSE(services.theme->dark());
    PlaybackSettings expected = saved;
    expected.themeMode = AppThemeMode::light;
    EXPECT_EQ(state->settings()->playbackSettings(), expected);
    EXPECT_EQ(services.settings->settings(), expected);
    state->settings()->changeThemeMode(7); // not a theme mode
    EXPECT_EQ(state->settings()->themeMode(), int(AppThemeMode::light));

    PlaybackSettings changed = expected;
    changed.autoResume = false;
    state->settings()->changeSettings(changed);
    EXPECT_EQ(services.settings->settings(), changed);

    // One offset alone is no position.
    PlaybackSettings half;
    half.pipOffsetX = 10;
    resetSettings(half);
    EXPECT_EQ(makeState()->pipPlacement()->offset(), std::nullopt);
    EXPECT_FALSE(services.theme->dark()); // system: this desktop has no dark preference
}

// Brightness set in one run and a new start over the same settings file and
// library: "Remember Brightness" decides whether the new start keeps it.
TEST_F(VideoPlayerAppStateTest, ANewStartKeepsTheBrightnessOnlyWhenRemembered) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString file = config.filePath("settings.json");
    const VideoItem clip = mediaItem("h264_6s.mp4");
    // One run of the program: the settings file read, the first video played.
    const auto run = [&](const std::function<void(VideoPlayerAppState&, PlayerScreenState&)>& body) {
        SettingsService stored(file);
        awaitTask(stored.loadSettings());
        AppServices own = services.services();
        own.settings = &stored;
        auto state = std::make_unique<VideoPlayerAppState>(QStringList{}, own, kFast);
        const auto screen = bindPlayerScreen(*state);
        state->playback()->playSingle(clip);
        ASSERT_TRUE(waitUntil([&] { return state->playback()->session() != nullptr; }));
        body(*state, *screen);
        state.reset();
        stored.flush();
    };
    for (const bool remember : {false, true}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        awaitTask(SettingsService(file).saveSettings(PlaybackSettings{.rememberBrightness = remember}));
        run([](VideoPlayerAppState& state, PlayerScreenState& screen) {
            screen.session()->tuning().setBrightness(0.3);
            EXPECT_DOUBLE_EQ(state.settings()->playbackSettings().brightness, 0.3);
        });
        run([remember](VideoPlayerAppState& state, PlayerScreenState& screen) {
            const double expected = remember ? 0.3 : 1.0;
            EXPECT_DOUBLE_EQ(state.playback()->session()->tuning().brightness(), expected);
            EXPECT_DOUBLE_EQ(screen.session()->tuning().brightness(), expected);
        });
    }
}

TEST_F(VideoPlayerAppStateTest, MediaKeysDriveTheOnePlayer) {
    auto state = makeState();
    EXPECT_FALSE(state->mediaKeys()->handleKey(Qt::Key_MediaTogglePlayPause)); // no player: left to others
    const auto screen = bindPlayerScreen(*state);
    playQueue(*state, {mediaItem("long_60s.mp4")}, 0);
    EXPECT_EQ(state->screen(), AppNavigation::Page::Player);
    EXPECT_EQ(state->playback()->currentVideoId(), Media + "/long_60s.mp4");
    MediaEngine* player = state->playback()->player();
    ASSERT_TRUE(player);
    // Loaded, resumed and playing: no seek of the load can follow the test's own.
    ASSERT_TRUE(waitUntil([&] {
        return screen->session() && screen->session()->loader().started() &&
               !screen->session()->loader().loading() && player->playing() && player->duration() > 50;
    }));

    auto press = [&](int key, int times = 1) {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(state->mediaKeys()->handleKey(key));
    };
    // The root seeks from the position the player last reported to it.
    auto near = [&](double seconds) {
        return waitUntil(
            [&] { return std::abs(state->playback()->liveProgress() * player->duration() - seconds) < 0.5; });
    };

    press(Qt::Key_MediaTogglePlayPause); // one press toggles
    ASSERT_TRUE(waitUntil([&] { return !player->playing(); }));
    player->seek(20);
    ASSERT_TRUE(near(20));
    press(Qt::Key_MediaTogglePlayPause, 2); // two: forward 10 s without a next item
    EXPECT_TRUE(near(30));
    EXPECT_FALSE(player->playing()) << "two presses must not toggle";
    press(Qt::Key_MediaPrevious);
    EXPECT_TRUE(near(20));
    press(Qt::Key_MediaNext);
    EXPECT_TRUE(near(30));
    press(Qt::Key_MediaPlay, 3); // three: back to the start on the first item
    EXPECT_TRUE(near(0));
    press(Qt::Key_MediaPrevious); // never below 0
    QTest::qWait(100);
    EXPECT_TRUE(near(0));

    press(Qt::Key_VolumeUp);
    EXPECT_EQ(state->settings()->playbackSettings().volume, 80);
    press(Qt::Key_VolumeDown, 2);
    EXPECT_EQ(services.settings->settings().volume, 70);
    state->playback()->session()->setVolume(198);
    press(Qt::Key_VolumeUp);
    EXPECT_EQ(state->settings()->playbackSettings().volume, 200);
    EXPECT_FALSE(state->mediaKeys()->handleKey(Qt::Key_A));

    press(Qt::Key_MediaTogglePlayPause);
    ASSERT_TRUE(waitUntil([&] { return player->playing(); }));
    press(Qt::Key_MediaStop);
    ASSERT_TRUE(waitUntil([&] { return !player->playing(); }));
}

TEST_F(VideoPlayerAppStateTest, MediaKeysMoveThroughTheQueue) {
    auto state = makeState();
    const QList<VideoItem> queue = {mediaItem("h264_6s.mp4"), mediaItem("long_60s.mp4"),
                                    mediaItem("halves.mp4")};
    const auto screen = bindPlayerScreen(*state);
    playQueue(*state, queue, 0);
    state->navigate(AppNavigation::Favorites); // the floating view keeps the section while moving
    ASSERT_TRUE(state->navigation()->pipActive());

    state->mediaKeys()->handleKey(Qt::Key_MediaNext);
    EXPECT_EQ(state->playback()->queueIndex(), 1);
    EXPECT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[1].id; }));
    EXPECT_EQ(state->navigation()->section(), 1);
    for (int i = 0; i < 2; ++i)
        state->mediaKeys()->handleKey(Qt::Key_MediaTogglePlayPause);
    ASSERT_TRUE(waitUntil([&] { return state->playback()->queueIndex() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[2].id; }));
    for (int i = 0; i < 3; ++i)
        state->mediaKeys()->handleKey(Qt::Key_MediaTogglePlayPause);
    ASSERT_TRUE(waitUntil([&] { return state->playback()->queueIndex() == 1; }));

    // Outside a floating view a move shows the player.
    state->navigate(AppNavigation::Player);
    state->mediaKeys()->handleKey(Qt::Key_MediaPrevious);
    EXPECT_EQ(state->playback()->queueIndex(), 0);
    EXPECT_EQ(state->navigation()->section(), 6);
    ASSERT_TRUE(waitUntil([&] { return state->playback()->player()->playing(); }));
}

TEST_F(VideoPlayerAppStateTest, ShortcutBindingsMoveThroughTheQueueAndDriveTheFloatingView) {
    auto state = makeState();
    EXPECT_FALSE(key(*state, Qt::Key_Right, Qt::ControlModifier)); // no queue
    const QList<VideoItem> queue = {mediaItem("long_60s.mp4"), mediaItem("h264_6s.mp4")};
    const auto screen = bindPlayerScreen(*state);
    playQueue(*state, queue, 0);
    EXPECT_FALSE(key(*state, Qt::Key_Left, Qt::ControlModifier)) << "no previous item";
    EXPECT_TRUE(key(*state, Qt::Key_Right, Qt::ControlModifier));
    EXPECT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[1].id; }));
    EXPECT_FALSE(key(*state, Qt::Key_Right, Qt::ControlModifier)) << "no next item";
    EXPECT_TRUE(key(*state, Qt::Key_Left, Qt::ControlModifier));
    EXPECT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[0].id; }));

    MediaEngine* player = state->playback()->player();
    ASSERT_TRUE(player);
    // Loaded, resumed and playing: no seek of the load can follow the test's own.
    ASSERT_TRUE(waitUntil([&] {
        return screen->session() && screen->session()->loader().started() &&
               !screen->session()->loader().loading() && player->playing() && player->duration() > 50;
    }));
    state->navigate(AppNavigation::Favorites);
    ASSERT_TRUE(state->navigation()->pipActive());
    player->seek(20);
    auto near = [&](double seconds) {
        return waitUntil(
            [&] { return std::abs(state->playback()->liveProgress() * player->duration() - seconds) < 1.0; });
    };
    ASSERT_TRUE(near(20));
    const struct {
        int key;
        int modifiers;
        bool taken;
    } keys[] = {
        {Qt::Key_Right, Qt::NoModifier, true},  {Qt::Key_Left, Qt::KeypadModifier, true},
        {Qt::Key_Left, Qt::NoModifier, true},   {Qt::Key_Up, Qt::NoModifier, true},
        {Qt::Key_Down, Qt::NoModifier, true},   {Qt::Key_Down, Qt::NoModifier, true},
        {Qt::Key_Space, Qt::NoModifier, false}, {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& k : keys)
        EXPECT_EQ(key(*state, k.key, k.modifiers), k.taken) << k.key << " " << k.modifiers;
    EXPECT_TRUE(near(10)) << "+10, -10, -10 from 20 s";
    EXPECT_EQ(state->settings()->playbackSettings().volume, 70) << "+5, -5, -5 from 75";
}

TEST_F(VideoPlayerAppStateTest, AnActionDoesTheSameWhereverItIsAskedFor) {
    // Next with the floating view open: from the keyboard, the media key, MPRIS (which
    // calls the table's action) and the table itself, the view stays and the queue moves.
    auto state = makeState();
    const QList<VideoItem> queue = {mediaItem("h264_6s.mp4"), mediaItem("long_60s.mp4"),
                                    mediaItem("halves.mp4"), mediaItem("tracks.mkv"),
                                    mediaItem("h264_6s.ts")};
    const auto screen = bindPlayerScreen(*state);
    playQueue(*state, queue, 0);
    state->navigate(AppNavigation::Favorites);
    ASSERT_TRUE(state->navigation()->pipActive());
    const std::function<void()> asks[] = {
        [&] { EXPECT_TRUE(key(*state, Qt::Key_Right, Qt::ControlModifier)); },
        [&] { EXPECT_TRUE(state->mediaKeys()->handleKey(Qt::Key_MediaNext)); },
        [&] { EXPECT_TRUE(state->actions()->trigger(PlayerActions::Action::Next)); },
    };
    int index = 0;
    for (const auto& ask : asks) {
        ask();
        ++index;
        EXPECT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == queue[index].id; }))
            << index;
        EXPECT_TRUE(state->navigation()->pipActive())
            << "asked the " << index << "th way, the floating view closed";
        EXPECT_EQ(state->navigation()->section(), 1) << index;
    }

    // Escape outside full screen is used and changes nothing.
    EXPECT_TRUE(state->actions()->trigger(PlayerActions::Action::ExitFullscreen));
    EXPECT_FALSE(state->actions()->fullscreen());
}

TEST_F(VideoPlayerAppStateTest, MediaKeysAreReadFromTheMainWindowOnly) {
    QWindow window, other;
    auto state = makeState();
    // Only this window is watched; the other one is there to show that its presses are not
    // counted.
    state->watchKeysOf(&window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_EQ(state->mediaKeys()->pendingPresses(), 0) << "no player: the key is left to others";

    playQueue(*state, {mediaItem("h264_6s.mp4")}, 0);
    QObject item; // an item receiving the same press after the window
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&item, &press);
    QCoreApplication::sendEvent(&other, &press);
    // The same press went to three receivers and only the one through the watched window counts.
    // sendEvent() delivers at once and the event loop does not run in between, so the window of 40
    // ms cannot close before the count is read.
    EXPECT_EQ(state->mediaKeys()->pendingPresses(), 1);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    EXPECT_EQ(state->mediaKeys()->pendingPresses(), 1) << "only presses count";
}

TEST_F(VideoPlayerAppStateTest, RemovalEndsEverythingInOrderAndSaysSo) {
    QWindow window;
    auto state = makeState();
    state->watchKeysOf(&window);
    startAndSettle(*state);
    awaitTask(services.store->addFavorite(mediaItem("h264_1s.mp4")));
    ASSERT_TRUE(waitUntil([&] { return state->lists()->favorites()->count() == 1; }));
    playQueue(*state, items(2), 0);
    state->mediaKeys()->handleKey(Qt::Key_MediaTogglePlayPause); // a counted press pending
    ASSERT_TRUE(state->mediaKeys()->counting());
    ASSERT_TRUE(state->lists()->followsStore());

    static QStringList logged; // the root's own lines
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.startsWith("[VideoPlayerApp]"))
                logged.append(text);
        });

    // What has ended by the time the lists are emptied, which is the step before the last.
    struct AtEmptying {
        bool keyHandlerGone = false, storeListenersGone = false, timersStopped = false,
             scannerDisposed = false;
        int loggedBefore = -1;
    };
    std::optional<AtEmptying> seen;
    VideoPlayerAppState* removed = state.get();
    QObject::connect(removed->lists()->favorites(), &QAbstractItemModel::modelReset, [&] {
        if (seen)
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        seen = AtEmptying{.keyHandlerGone = removed->mediaKeys()->pendingPresses() == 0,
                          .storeListenersGone = !removed->lists()->followsStore(),
                          .timersStopped = !removed->mediaKeys()->counting(),
                          .scannerDisposed = services.thumbnails->isDisposed(),
                          .loggedBefore = int(logged.size())};
    });
    state.reset();
    qInstallMessageHandler(previous);

    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->keyHandlerGone);
    EXPECT_TRUE(seen->storeListenersGone);
    EXPECT_TRUE(seen->timersStopped);
    EXPECT_TRUE(seen->scannerDisposed) << "the scanner disposes its thumbnail service";
    EXPECT_EQ(seen->loggedBefore, 0);
    EXPECT_EQ(logged, QStringList({"[VideoPlayerApp] Cleanup complete"}));
}

// Files handed from outside (dropped on the player, named on the command line): a
// folder plays its videos by the library scan's rules, in name order; what is not
// a playable file is refused with a message; a file gets the details a library
// entry has, its resolution and length probed.
TEST_F(VideoPlayerAppStateTest, FilesFromOutsidePlayAsTheLibraryWouldListThem) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("clips");
    for (const char* sub : {"clips/Sub", "clips/.hidden", "clips/empty"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(sub)));
    for (const char* name :
         {"clips/b clip.mp4", "clips/A clip.mkv", "clips/Sub/c clip.mp4", "clips/.hidden/d.mp4"})
        ASSERT_TRUE(QFile::copy(Media + "/long_60s.mp4", dir.filePath(name)));
    // Below the scan's smallest video, and not a video at all.
    ASSERT_TRUE(QFile::copy(Media + "/halves.mp4", dir.filePath("clips/tiny.mp4")));
    ASSERT_TRUE(QFile::copy(Media + "/long_60s.mp4", dir.filePath("clips/notes.txt")));
    const QString fifo = dir.filePath("pipe.mp4");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString missing = dir.filePath("missing.mp4");

    auto state = makeState();
    QStringList told;
    QObject::connect(state.get(), &VideoPlayerAppState::showAppSnackBar,
                     [&](const QString& text) { told << text; });
    state->openDropped({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(missing),
                        QUrl::fromLocalFile(dir.filePath("clips/empty"))});
    QStringList queued;
    for (const VideoItem& video : state->playback()->queue())
        queued << video.path.value_or(QString());
    EXPECT_EQ(queued, (QStringList{dir.filePath("clips/A clip.mkv"), dir.filePath("clips/b clip.mp4"),
                                   dir.filePath("clips/Sub/c clip.mp4")}));
    EXPECT_EQ(told, (QStringList{CommandLineVideos::notAFile(fifo), CommandLineVideos::notFound(missing),
                                 CommandLineVideos::noVideosInFolder(dir.filePath("clips/empty"))}));
    ASSERT_TRUE(waitUntil([&] { return state->playback()->hasCurrentVideo(); }));
    state->playback()->exitPlayer();

    // A file named on the command line: size and format at once, then the probe's details.
    state->openArguments({"corvanel", Media + "/h264_6s.mp4"});
    ASSERT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == Media + "/h264_6s.mp4"; }));
    const auto current = [&] { return *state->playback()->currentVideo(); };
    EXPECT_EQ(current().fileSizeBytes, QFileInfo(Media + "/h264_6s.mp4").size());
    EXPECT_EQ(current().format, "mp4");
    ASSERT_TRUE(waitUntil([&] { return current().resolution.has_value(); }, 10000));
    EXPECT_EQ(current().resolution, "320×180");
    EXPECT_EQ(current().durationSeconds, 6);
}
