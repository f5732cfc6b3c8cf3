// The picture-in-picture views' state on a real player, and the root's
// picture-in-picture operations, without a window manager.
#include "app/floating_pip_placement.h"
#include "app/pip_view_state.h"
#include "app/playback/player_actions.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app_state.h"
#include "app/window_pip.h"
#include "database/settings_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// The id is the file's full path, so comparing ids in a test also compares files.
VideoItem mediaItem(const QString& name) {
    const QString path = Media + "/" + name;
    return VideoItem{.id = path, .title = name, .path = path, .fileName = name};
}

class PipTest : public ::testing::Test {
protected:
    // Default settings are saved and awaited before each test, so a volume or a floating-view
    // offset stored earlier cannot be where a test begins.
    void SetUp() override { awaitTask(services.settings->saveSettings({})); }

    // Reads through the service, not through the root's own settings object, so a test that polls
    // this sees what has really been stored.
    PlaybackSettings savedSettings() { return awaitTask(services.settings->loadSettings()); }

    // A root playing `name` in the floating view, 20 s in for the long clip.
    std::unique_ptr<VideoPlayerAppState> playInFloatingView(const QString& name) {
        auto state = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
        state->navigate(AppNavigation::Favorites);
        // The root opens the video itself while a picture-in-picture view keeps the screen.
        state->navigate(AppNavigation::Player);
        state->playback()->playFromQueue({mediaItem(name)}, mediaItem(name));
        // These are expectations because gtest's ASSERT macros need a function that returns void.
        // The wait comes first because the engine exists only once something is played.
        EXPECT_TRUE(waitUntil([&] { return state->playback()->player() != nullptr; }));
        MediaEngine* player = state->playback()->player();
        player->open(Media + "/" + name);
        EXPECT_TRUE(waitUntil([&] { return player->playing() && player->duration() > 0; }));
        // Leaving the Player section while its video is loaded is what turns on the floating view,
        // so the video has to be playing before this step.
        state->navigate(AppNavigation::Favorites);
        EXPECT_TRUE(state->navigation()->pipActive());
        return state;
    }

    // As a fixture member it outlives the roots, which the tests hold as locals, so a root can
    // still reach its services while it is torn down.
    TestAppServices services;
};

} // namespace

TEST(PipViewState, FollowsThePlayerAndSeeksWithTheSlider) {
    // Null video and audio outputs let libmpv decode and keep time without a window or a sound
    // device.
    MediaEngine engine({{"vo", "null"}, {"ao", "null"}});
    engine.open(Media + "/long_60s.mp4");
    ASSERT_TRUE(waitUntil([&] { return engine.playing() && engine.duration() > 0; }));

    PipViewState view;
    QSignalSpy slider(&view, &PipViewState::sliderValueChanged);
    // The view has to take over the state the engine already has. The clip was playing before this
    // call, so no later change would announce it.
    view.setEngine(&engine);
    EXPECT_TRUE(view.playing()) << "the player's state when the view is made";
    EXPECT_NEAR(view.length(), 60, 0.2);
    engine.seek(30);
    ASSERT_TRUE(waitUntil([&] { return std::abs(view.position() - 30) < 1; }));
    // The position is within 1 s of 30, which puts progress within 1/60, about 0.017, of one half.
    // That fits the tolerance of 0.02.
    EXPECT_NEAR(view.progress(), 0.5, 0.02);
    EXPECT_FALSE(slider.isEmpty());

    // While the slider is held it shows the dragged value and ignores the player.
    view.startDrag();
    view.moveDrag(0.25);
    EXPECT_TRUE(view.dragging());
    EXPECT_DOUBLE_EQ(view.sliderValue(), 0.25);
    // The engine is still playing here, so 300 ms of following it would move this value. Equality
    // afterwards shows that reports are ignored during a drag.
    const double held = view.position();
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(view.position(), held);
    EXPECT_DOUBLE_EQ(view.sliderValue(), 0.25);
    view.endDrag(0.25);
    EXPECT_FALSE(view.dragging());
    // Progress takes the released value at once, before the engine has answered the seek. The
    // position is waited for separately.
    EXPECT_DOUBLE_EQ(view.progress(), 0.25);
    EXPECT_TRUE(waitUntil([&] { return std::abs(view.position() - 15) < 1; })) << "0.25 × 60 s";

    engine.playOrPause();
    EXPECT_TRUE(waitUntil([&] { return !view.playing(); }));

    // A view that let go of the player no longer follows it.
    view.setEngine(nullptr);
    // The view was left near 15 s and the engine now jumps to 40 s, so the limit of 20 tells a
    // detached view from one still listening.
    engine.seek(40);
    QTest::qWait(300);
    EXPECT_LT(view.position(), 20);
}

TEST_F(PipTest, FloatingViewKeysClampTheSeekAndTheVolumeAndSaveIt) {
    auto state = playInFloatingView("h264_6s.mp4");
    MediaEngine* player = state->playback()->player();
    player->seek(4);
    // The key seeks from the current position, so the first seek has to land before it is pressed.
    ASSERT_TRUE(waitUntil([&] { return std::abs(player->position() - 4) < 0.5; }));
    ASSERT_TRUE(state->actions()->handleKey(Qt::Key_Left, Qt::NoModifier, {}, false));
    EXPECT_TRUE(waitUntil([&] { return player->position() < 1; })) << "4 s − 10 s stops at 0";
    player->playOrPause(); // paused: the position stays where the keys put it
    ASSERT_TRUE(state->actions()->handleKey(Qt::Key_Right, Qt::NoModifier, {}, false));
    ASSERT_TRUE(state->actions()->handleKey(Qt::Key_Right, Qt::NoModifier, {}, false));
    EXPECT_TRUE(waitUntil([&] { return player->position() > 5.5 || !player->playing(); }))
        << "no further than the length";

    // One key press moves the volume by 5 and the result is held between 0 and 200: 3 − 5 gives 0,
    // 198 + 5 gives 200, and 100 + 5 gives 105.
    const struct {
        double start;
        int key;
        double expected;
    } volumes[] = {
        {3, Qt::Key_Down, 0}, {0, Qt::Key_Down, 0}, {198, Qt::Key_Up, 200}, {100, Qt::Key_Up, 105}};
    for (const auto& v : volumes) {
        state->playback()->session()->setVolume(v.start);
        ASSERT_TRUE(state->actions()->handleKey(v.key, Qt::NoModifier, {}, false));
        // The root's settings change within the key press. libmpv and the stored settings follow
        // later, so the next two checks poll.
        EXPECT_EQ(state->settings()->playbackSettings().volume, v.expected) << v.start;
        EXPECT_TRUE(waitUntil([&] { return player->mpvProperty("volume").toDouble() == v.expected; }));
        EXPECT_TRUE(waitUntil([&] { return savedSettings().volume == v.expected; })) << "saved";
    }
}

TEST_F(PipTest, AVideoLoadedInTheFloatingViewGetsWhatThePlayerGivesIt) {
    // One load path: the stored audio track and the loudness limiter of a volume
    // above 100 % hold in the floating view as in the full player.
    auto state = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
    const VideoItem first = mediaItem("long_60s.mp4");
    const VideoItem second = mediaItem("tracks.mkv");
    awaitTask(state->store()->recordPlayback(second));
    awaitTask(state->store()->savePlaybackPrefs(second, "2", std::nullopt, 0, std::nullopt));
    state->playback()->playFromQueue({first, second}, first);
    ASSERT_TRUE(waitUntil([&] { return state->playback()->currentVideoId() == first.id; }));
    MediaEngine* player = state->playback()->player();
    player->open(*first.path); // as the player screen would, where the load was its own
    ASSERT_TRUE(waitUntil([&] { return player->playing() && player->position() > 0; }));
    // Set while the first video plays, so the second load has to carry the volume and its limiter
    // over rather than receive them from a new call.
    state->playback()->session()->setVolume(150);
    state->navigate(AppNavigation::Favorites);
    ASSERT_TRUE(state->navigation()->pipActive());

    state->actions()->trigger(PlayerActions::Action::Next);
    // The id says which file is loaded, and a position above 0 says that playback has begun.
    ASSERT_TRUE(waitUntil([&] { return player->loadedVideoId() == second.id && player->position() > 0; }));
    EXPECT_TRUE(state->navigation()->pipActive());
    EXPECT_TRUE(waitUntil([&] { return player->state().activeAudioTrack == "2"; }))
        << "the stored audio track: " << player->state().activeAudioTrack.toStdString();
    // The limiter sits in libmpv's audio filter chain, while the volume property itself still has
    // to read 150.
    EXPECT_TRUE(player->mpvProperty("af").contains("alimiter")) << player->mpvProperty("af").toStdString();
    EXPECT_EQ(player->mpvProperty("volume").toDouble(), 150);
    EXPECT_TRUE(waitUntil([&] {
        return state->playback()->session()->state() == PlaybackSession::State::Playing;
    })) << "the one playback state";
}

TEST_F(PipTest, FloatingViewDragIsSavedAndItsButtonsCloseOrRestore) {
    auto state = playInFloatingView("long_60s.mp4");
    FloatingPipPlacement* placement = state->pipPlacement();
    placement->setArea({1000, 700});
    // In this area the view's corner lies 344 left of the right edge and 204 above the bottom one:
    // 1000 − 344 = 656 and 700 − 204 = 496.
    EXPECT_EQ(placement->position(), QPointF(656, 496));
    placement->dragBy(-300, -200);
    placement->endDrag();
    // The offset is the dragged corner itself: 656 − 300 = 356 and 496 − 200 = 296.
    EXPECT_EQ(state->pipPlacement()->offset(), QPointF(356, 296));
    EXPECT_TRUE(waitUntil([&] {
        const PlaybackSettings saved = savedSettings();
        return saved.pipOffsetX == 356 && saved.pipOffsetY == 296;
    }));

    // A saved offset outside a smaller window is pulled in; the saved one stays.
    auto next = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
    next->pipPlacement()->setArea({500, 400});
    // The saved 356, 296 would reach past this area, so the corner is held at 500 − 344 = 156 and
    // 400 − 204 = 196. Only the shown position is adjusted.
    EXPECT_EQ(next->pipPlacement()->position(), QPointF(156, 196));
    EXPECT_EQ(savedSettings().pipOffsetX, 356);
    next.reset();

    state->navigation()->showPlayer();
    EXPECT_FALSE(state->navigation()->pipActive());
    EXPECT_EQ(state->navigation()->section(), AppNavigation::Player);
    state->navigate(AppNavigation::History);
    ASSERT_TRUE(state->navigation()->pipActive());
    // Closing differs from restoring: the section stays History and playback pauses, but the video
    // is kept as the current one.
    state->playback()->closeFloatingView();
    EXPECT_FALSE(state->navigation()->pipActive());
    EXPECT_EQ(state->navigation()->section(), AppNavigation::History);
    EXPECT_TRUE(state->playback()->hasCurrentVideo()) << "the video stays current";
    EXPECT_TRUE(waitUntil([&] { return !state->playback()->player()->playing(); }));
}

TEST_F(PipTest, WithoutAWindowManagerThatKeepsWindowsOnTopTheWindowModeIsNeverEntered) {
    QWindow window;
    auto state = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
    state->followWindowManager(&window);
    LogCapture log("[PiP]");
    WindowPip* pip = state->windowPip();
    pip->onWindowMinimize(); // nothing plays: nothing happens, nothing is said
    EXPECT_TRUE(log.lines().isEmpty());

    state = playInFloatingView("long_60s.mp4");
    state->followWindowManager(&window);
    // Assigning the new root destroyed the old one together with its WindowPip, so the pointer has
    // to be fetched again. The new root was also told about the window anew.
    pip = state->windowPip();
    const QRect before = window.geometry();
    // Six triggers in all have to yield a single log line, so the refusal is reported once and not
    // at each minimize or blur.
    for (int i = 0; i < 3; ++i) {
        pip->onWindowMinimize();
        pip->onWindowBlur();
    }
    EXPECT_FALSE(state->navigation()->windowPipActive());
    EXPECT_FALSE(state->windowPip()->busy());
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(state->navigation()->pipActive()) << "the floating view stays";
    EXPECT_EQ(window.geometry(), before);
    // Bounds are kept for restoring the window later. With the mode never entered there must be
    // none, or a later restore could move the window.
    EXPECT_FALSE(pip->savedWindowBounds().has_value());
}
