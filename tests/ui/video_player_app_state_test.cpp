#include "app/taskbar_service.h"
#include "app/video_player_app_state.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// Reaches the fields that playback sets.
struct AppStateProbe {
    static void load(VideoPlayerAppState& s, bool withPlayer, QList<VideoItem> queue = {}, int index = -1) {
        s._currentVideo = VideoItem{.id = "/videos/a.mp4", .title = "a"};
        s._hasPlayer = withPlayer;
        s._queue = std::move(queue);
        s._queueIndex = index;
        emit s.changed();
    }
};

namespace {
constexpr AppTiming kFast{.jumpListDelayMs = 20, .mediaKeyWindowMs = 40};

QList<VideoItem> items(int n) {
    QList<VideoItem> list;
    for (int i = 0; i < n; ++i)
        list.append(VideoItem{.id = QString("v%1").arg(i), .title = QString("Video %1").arg(i)});
    return list;
}
} // namespace

TEST(TaskbarService, ParsesTheFirstJumpListArgument) {
    using TaskbarService::parseJumpListArg;
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list=watchlater"}), "watchlater");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list=x=playlists"}), "playlists"); // the last piece counts
    EXPECT_EQ(parseJumpListArg({"--jump-list=favorites", "--jump-list=playlists"}), "favorites");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list="}), "");
    EXPECT_EQ(parseJumpListArg({"corvanel", "--jump-list", "favorites"}), std::nullopt);
    EXPECT_EQ(parseJumpListArg({}), std::nullopt);
    EXPECT_EQ(TaskbarService::sectionForJumpList("favorites"), 1);
    EXPECT_EQ(TaskbarService::sectionForJumpList("watchlater"), 3);
    EXPECT_EQ(TaskbarService::sectionForJumpList("playlists"), 4);
    EXPECT_EQ(TaskbarService::sectionForJumpList("history"), std::nullopt);
}

TEST(VideoPlayerAppState, JumpListOpensItsSectionAfterTheDelay) {
    const std::pair<const char*, int> cases[] = {
        {"--jump-list=watchlater", 3}, {"--jump-list=a=playlists", 4}, {"--jump-list=favorites", 1},
        {"--jump-list=settings", 0},   {"--other", 0},
    };
    for (const auto& [argument, section] : cases) {
        VideoPlayerAppState state({"corvanel", argument}, kFast);
        state.start();
        EXPECT_EQ(state.section(), 0) << argument; // not before the delay
        QTest::qWait(kFast.jumpListDelayMs * 4);
        EXPECT_EQ(state.section(), section) << argument;
    }
}

TEST(VideoPlayerAppState, SectionTableAndNavigation) {
    VideoPlayerAppState state({}, kFast);
    EXPECT_EQ(state.screen(), "home");
    const std::pair<int, const char*> screens[] = {{1, "favorites"}, {2, "history"},  {3, "watchLater"},
                                                   {4, "playlists"}, {5, "settings"}, {6, "noVideo"},
                                                   {7, "home"},      {-1, "home"},    {0, "home"}};
    for (const auto& [section, screen] : screens) {
        state.navigate(section);
        EXPECT_EQ(state.screen(), screen) << section;
    }
    state.navigate(4);
    state.navigate(6);
    EXPECT_EQ(state.lastSection(), 4); // the player is never the last section
    EXPECT_EQ(state.section(), 6);
}

TEST(VideoPlayerAppState, LeavingThePlayerKeepsAPlayingVideoInTheFloatingView) {
    VideoPlayerAppState state({}, kFast);
    state.navigate(6);
    AppStateProbe::load(state, /*withPlayer=*/true);
    EXPECT_EQ(state.screen(), "player");
    state.navigate(2);
    EXPECT_TRUE(state.pipActive());
    EXPECT_TRUE(state.hasCurrentVideo());
    state.navigate(6); // back to the full player
    EXPECT_FALSE(state.pipActive());

    // Without a player the loaded video is forgotten instead.
    VideoPlayerAppState noPlayer({}, kFast);
    noPlayer.navigate(6);
    AppStateProbe::load(noPlayer, /*withPlayer=*/false);
    EXPECT_EQ(noPlayer.screen(), "playerLoading");
    noPlayer.navigate(1);
    EXPECT_FALSE(noPlayer.pipActive());
    EXPECT_FALSE(noPlayer.hasCurrentVideo());
}

TEST(VideoPlayerAppState, QueueDerivedValues) {
    VideoPlayerAppState state({}, kFast);
    EXPECT_FALSE(state.hasNext());
    EXPECT_FALSE(state.hasPrevious());
    AppStateProbe::load(state, true, items(3), 2);
    EXPECT_FALSE(state.hasNext()); // last item
    EXPECT_TRUE(state.hasPrevious());
    AppStateProbe::load(state, true, items(3), 0);
    EXPECT_TRUE(state.hasNext());
    EXPECT_FALSE(state.hasPrevious());
    EXPECT_DOUBLE_EQ(state.liveProgress(), 0.0); // no length reported yet
}

TEST(VideoPlayerAppState, MediaKeysCountPlayPausePresses) {
    VideoPlayerAppState state({}, kFast);
    QSignalSpy actions(&state, &VideoPlayerAppState::mediaKeyAction);
    EXPECT_FALSE(state.handleMediaKey(Qt::Key_MediaTogglePlayPause)); // no player: left to others
    AppStateProbe::load(state, true, items(2), 0);

    const std::pair<int, MediaKeyAction> runs[] = {
        {1, MediaKeyAction::togglePlay}, {2, MediaKeyAction::next}, {3, MediaKeyAction::previous},
        {5, MediaKeyAction::previous}};
    for (const auto& [presses, action] : runs) {
        actions.clear();
        for (int i = 0; i < presses; ++i)
            EXPECT_TRUE(state.handleMediaKey(Qt::Key_MediaTogglePlayPause));
        EXPECT_TRUE(actions.isEmpty()); // nothing until the presses stop
        ASSERT_TRUE(actions.wait(1000)) << presses;
        ASSERT_EQ(actions.size(), 1);
        EXPECT_EQ(actions.at(0).at(0).value<MediaKeyAction>(), action) << presses;
    }

    // Presses further apart than the window are separate runs.
    actions.clear();
    state.handleMediaKey(Qt::Key_MediaPlay);
    QTest::qWait(kFast.mediaKeyWindowMs * 3);
    state.handleMediaKey(Qt::Key_MediaPlay);
    QTest::qWait(kFast.mediaKeyWindowMs * 3);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(1).at(0).value<MediaKeyAction>(), MediaKeyAction::togglePlay);

    actions.clear();
    EXPECT_TRUE(state.handleMediaKey(Qt::Key_MediaNext));
    EXPECT_TRUE(state.handleMediaKey(Qt::Key_VolumeDown));
    EXPECT_FALSE(state.handleMediaKey(Qt::Key_A));
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0).at(0).value<MediaKeyAction>(), MediaKeyAction::next);
    EXPECT_EQ(actions.at(1).at(0).value<MediaKeyAction>(), MediaKeyAction::volumeDown);
}

TEST(VideoPlayerAppState, AKeyPressIsCountedOnceOnItsWayToTheItems) {
    VideoPlayerAppState state({}, kFast);
    AppStateProbe::load(state, true);
    QSignalSpy actions(&state, &VideoPlayerAppState::mediaKeyAction);
    QWindow window;
    QObject item; // an item receiving the same press after the window
    QKeyEvent press(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&item, &press);
    ASSERT_TRUE(actions.wait(1000));
    EXPECT_EQ(actions.at(0).at(0).value<MediaKeyAction>(), MediaKeyAction::togglePlay);
}
