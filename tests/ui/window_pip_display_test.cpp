// Both picture-in-picture modes of the program's own main window on a real X display
// with a real window manager (openbox, started here): the window mode's small
// always-on-top window in the screen's corner and the way back to the old bounds,
// and the floating view over a library section. The video plays on throughout.
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "app/window_pip.h"
#include "database/library_store.h"
#include "support/await_task.h"
#include "support/clock.h"
#include "support/qt_printers.h"
#include "support/run_program.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

class WindowPipDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        // Ten seconds pass for each real one, so progress saves come often.
        const QDateTime start = QDateTime::currentDateTime();
        _clock.start();
        Clock::setOverride([start, this] { return start.addMSecs(_clock.elapsed() * 10); });
        // Openbox marks the screen as managed early in its start, but a window mapped
        // before the rest of its start-up is done can stay unmapped for good: the
        // command it runs once started says when it is ready.
        const QString ready = _startupMarks.filePath("ready");
        _windowManager.start("openbox", {"--sm-disable", "--startup", "touch '" + ready + "'"});
        ASSERT_TRUE(_windowManager.waitForStarted()) << "openbox is missing (scripts/bootstrap installs it)";
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(ready); })) << "the window manager never came up";

        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));
        _services.engineOptions = {{"ao", "null"}};
        _app = std::make_unique<VideoPlayerApp>(QStringList{});
        _window = _app->run(_engine, _services.services());
        ASSERT_TRUE(_window);
        _window->setGeometry(100, 80, 1000, 700);
        _window->show();
        // The window manager maps it; on a loaded machine that can take seconds.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(_window, 20000));
        _state = _app->state();
    }

    void TearDown() override {
        Clock::reset();
        _windowManager.terminate();
        _windowManager.waitForFinished(5000);
    }

    // Plays the 60-second clip in the full player until it is well under way.
    MediaEngine* playClip() {
        _state->playback()->playSingle(_clip);
        MediaEngine* player = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (player = _state->playback()->player()) && player->playing(); }));
        EXPECT_TRUE(waitUntil([&] { return player && player->position() > 0.5; }));
        return player;
    }

    // A lit grab of `item`'s area is followed by a different one: the video moves
    // on. A view that has just appeared may still be dark for a moment. Grabs are
    // half a second apart, for up to five seconds each on a busy machine.
    bool framesChange(const QString& item) {
        QQuickItem* video = findItem(_window->contentItem(), item);
        if (!video)
            return false;
        const QRect area = video->mapRectToScene(QRectF(0, 0, video->width(), video->height())).toRect();
        auto grab = [&] { return _window->grabWindow().copy(area); };
        auto lit = [](const QImage& image) {
            return litShare(image, image.rect().adjusted(0, 0, -1, -1)) > 0.3;
        };
        QImage first = grab();
        for (int wait = 0; wait < 10 && !lit(first); ++wait) {
            QTest::qWait(500);
            first = grab();
        }
        if (!lit(first))
            return false;
        for (int wait = 0; wait < 10; ++wait) {
            QTest::qWait(500);
            if (grab() != first)
                return true;
        }
        return false;
    }

    // The floating view is made ahead of time: shown is what counts.
    bool floatingViewShown() {
        const QQuickItem* pip = findItem(_window->contentItem(), "floatingPip");
        return pip && pip->isVisible();
    }

    // As the user does it: through the window manager.
    void minimize() { runProgram("xdotool", {"windowminimize", QString::number(_window->winId())}); }
    void activate() { runProgram("xdotool", {"windowactivate", QString::number(_window->winId())}); }

    // The clip's resume position as stored; -1 without one.
    int storedPosition(const VideoItem& item) {
        return awaitTask(_state->store()->resumePosition(item)).value_or(-1);
    }
    // The stored position moves past where it was: progress is saved where the video shows.
    bool storedPositionGrows(const VideoItem& item) {
        const int before = storedPosition(item);
        return waitUntil([&] { return storedPosition(item) > before; });
    }

    // Real pointer events through the X server, as a user's mouse gives them.
    static void pointer(const QStringList& args) { runProgram("xdotool", args); }
    static void pointerTo(QPoint global) {
        pointer({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
    }

    // Where the X server has the window: during a move by the window manager the
    // program learns of it only at the end.
    QPoint xPosition() {
        const QString geometry =
            runProgram("xdotool", {"getwindowgeometry", QString::number(_window->winId())});
        const QRegularExpressionMatch at = QRegularExpression(R"(Position: (-?\d+),(-?\d+))").match(geometry);
        return at.hasMatch() ? QPoint(at.captured(1).toInt(), at.captured(2).toInt()) : QPoint(-1, -1);
    }

    QString netWmState() {
        return runProgram("xprop", {"-id", QString::number(_window->winId()), "_NET_WM_STATE"});
    }

    QElapsedTimer _clock;
    const VideoItem _clip = localVideoItem(Media + "/long_60s.mp4");
    QTemporaryDir _startupMarks;
    QProcess _windowManager;
    TestAppServices _services;
    std::unique_ptr<VideoPlayerApp> _app; // outlives the views bound to it
    QQmlApplicationEngine _engine;
    QQuickWindow* _window = nullptr;
    VideoPlayerAppState* _state = nullptr;
};

// Keeps the player's position and fails when it ever goes back.
struct PositionWatch {
    explicit PositionWatch(MediaEngine* player) {
        QObject::connect(player, &MediaEngine::positionChanged, &context, [this](double seconds) {
            wentBack = wentBack || seconds + 0.05 < last;
            last = seconds;
        });
    }
    QObject context;
    double last = 0;
    bool wentBack = false;
};

} // namespace

TEST_F(WindowPipDisplay, MinimisingShrinksToTheCornerAboveOthersAndRestoringBringsTheWindowBack) {
    MediaEngine* player = playClip();
    ASSERT_TRUE(player);
    PositionWatch watch(player);
    const QRect bounds = _window->geometry();

    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    const QRect corner = WindowPip::cornerBounds(_window->screen()->availableGeometry());
    EXPECT_TRUE(waitUntil([&] { return _window->geometry() == corner; }))
        << "at " << _window->geometry().x() << "," << _window->geometry().y() << " "
        << _window->geometry().width() << "x" << _window->geometry().height();
    EXPECT_EQ(corner.size(), QSize(384, 216));
    EXPECT_TRUE(netWmState().contains("_NET_WM_STATE_ABOVE")) << netWmState().toStdString();
    EXPECT_TRUE(netWmState().contains("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_FALSE(_window->windowStates().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(framesChange("windowPipVideo")) << "the small window's video stands still";
    EXPECT_FALSE(findItem(_window->contentItem(), "screenLoader")->isVisible()) << "one video on screen";
    EXPECT_EQ(_state->windowPip()->savedWindowBounds(), bounds);
    EXPECT_TRUE(storedPositionGrows(_clip)) << "progress is kept in the window mode";

    // The window manager's restore of the small window brings the old one back.
    minimize();
    ASSERT_TRUE(waitUntil([&] { return _window->windowStates().testFlag(Qt::WindowMinimized); }));
    activate();
    ASSERT_TRUE(
        waitUntil([&] { return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    EXPECT_TRUE(waitUntil([&] { return _window->geometry() == bounds; }));
    EXPECT_FALSE(netWmState().contains("_NET_WM_STATE_ABOVE"));
    EXPECT_EQ(_state->navigation()->section(), AppNavigation::Player);
    EXPECT_TRUE(waitUntil([&] { return framesChange("playerVideo"); }));

    // A pause, then focus lost: nothing changes.
    player->playOrPause();
    ASSERT_TRUE(waitUntil([&] { return !player->playing(); }));
    _state->windowPip()->onWindowBlur();
    QTest::qWait(200);
    EXPECT_FALSE(_state->navigation()->windowPipActive());
    EXPECT_FALSE(watch.wentBack) << "the video restarted";
}

TEST_F(WindowPipDisplay, TheFloatingViewPlaysOnAcrossSections) {
    MediaEngine* player = playClip();
    ASSERT_TRUE(player);
    PositionWatch watch(player);
    double before = player->position();
    for (AppNavigation::Section section :
         {AppNavigation::Favorites, AppNavigation::Player, AppNavigation::Playlists, AppNavigation::Player}) {
        _state->navigate(section);
        if (section == AppNavigation::Player) {
            ASSERT_TRUE(waitUntil([&] { return findItem(_window->contentItem(), "playerVideo"); }));
            EXPECT_FALSE(floatingViewShown());
            EXPECT_TRUE(framesChange("playerVideo"));
        } else {
            ASSERT_TRUE(_state->navigation()->pipActive());
            ASSERT_TRUE(waitUntil([&] { return floatingViewShown(); }));
            QQuickItem* pip = findItem(_window->contentItem(), "floatingPip");
            EXPECT_EQ(pip->mapToScene(QPointF(0, 0)), QPointF(1000 - 320 - 24, 700 - 180 - 24))
                << "the bottom-right corner";
            EXPECT_FALSE(findItem(_window->contentItem(), "playerVideo"));
            EXPECT_TRUE(framesChange("floatingPipVideo")) << "section " << section;
        }
        EXPECT_GT(player->position(), before) << "section " << section;
        before = player->position();
    }

    // The player screen's minimise: the last section with the floating view over it,
    // where progress is still kept.
    _state->navigation()->minimizePlayer();
    EXPECT_EQ(_state->navigation()->section(), 4);
    ASSERT_TRUE(_state->navigation()->pipActive());
    ASSERT_TRUE(waitUntil([&] { return floatingViewShown(); }));
    EXPECT_TRUE(framesChange("floatingPipVideo"));
    EXPECT_TRUE(storedPositionGrows(_clip)) << "progress is kept in the floating view";
    before = player->position();

    // Minimising from the floating view shrinks the window too; a double click's
    // restore comes back to the floating view, not the full player.
    _state->navigate(AppNavigation::History);
    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    _state->windowPip()->exit();
    ASSERT_TRUE(
        waitUntil([&] { return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    EXPECT_EQ(_state->navigation()->section(), 2);
    EXPECT_TRUE(_state->navigation()->pipActive());
    // The position moves in whole steps, and the round trip can take less than one.
    EXPECT_TRUE(waitUntil([&] { return player->position() > before; }, 5000)) << "the video stopped";
    EXPECT_FALSE(watch.wentBack) << "the video restarted";

    // The window view's close stops playing and leaves the player for good.
    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    _state->windowPip()->close();
    ASSERT_TRUE(
        waitUntil([&] { return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    EXPECT_FALSE(_state->navigation()->pipActive());
    EXPECT_FALSE(_state->playback()->hasCurrentVideo());
    EXPECT_EQ(_state->navigation()->section(), 2);
    EXPECT_TRUE(waitUntil([&] { return _window->geometry().size() == QSize(1000, 700); }));
}

TEST_F(WindowPipDisplay, AQueueMovesOnInsideTheWindowModeAndItsLastVideoEndsThere) {
    const QList<VideoItem> queue = {localVideoItem(Media + "/h264_6s.mp4"),
                                    localVideoItem(Media + "/h264_1s.mp4")};
    _state->playback()->playFromQueue(queue, queue.first());
    MediaEngine* player = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (player = _state->playback()->player()) && player->playing(); }));
    const QRect bounds = _window->geometry();
    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));

    // The next video plays at once in the small window, without the countdown card.
    ASSERT_TRUE(waitUntil([&] { return _state->playback()->currentVideoId() == queue.last().id; }, 20000));
    EXPECT_TRUE(_state->navigation()->windowPipActive());
    EXPECT_FALSE(_state->playback()->autoNextCardShown());
    const QList<VideoItem> history = awaitTask(_state->store()->loadRecentlyPlayed());
    const auto ended = std::find(history.cbegin(), history.cend(), queue.first());
    ASSERT_NE(ended, history.cend());
    EXPECT_TRUE(ended->completed) << "the video that ended in the window mode is finished";
    EXPECT_EQ(storedPosition(queue.first()), -1);
    // The last one ends and the small window stays, showing where it ended.
    ASSERT_TRUE(waitUntil([&] { return !player->playing(); }, 20000));
    QTest::qWait(300);
    EXPECT_TRUE(_state->navigation()->windowPipActive());
    EXPECT_EQ(_state->playback()->currentVideoId(), queue.last().id);

    const std::optional<QRect> saved = _state->windowPip()->savedWindowBounds();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), bounds.size());
    _state->windowPip()->exit();
    ASSERT_TRUE(
        waitUntil([&] { return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    EXPECT_EQ(_state->navigation()->section(), AppNavigation::Player);
    EXPECT_TRUE(waitUntil([&] { return _window->geometry() == *saved; }));
}

TEST_F(WindowPipDisplay, AMaximisedWindowComesBackMaximised) {
    const QRect normal = _window->geometry();
    _window->showMaximized();
    ASSERT_TRUE(waitUntil([&] { return _window->windowStates().testFlag(Qt::WindowMaximized); }));
    MediaEngine* player = playClip();
    ASSERT_TRUE(player);

    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    const QRect corner = WindowPip::cornerBounds(_window->screen()->availableGeometry());
    EXPECT_TRUE(waitUntil([&] { return _window->geometry() == corner; }));
    EXPECT_FALSE(_window->windowStates().testFlag(Qt::WindowMaximized));
    ASSERT_TRUE(_state->windowPip()->savedWindowBounds());
    EXPECT_EQ(_state->windowPip()->savedWindowBounds()->size(), normal.size())
        << "the normal bounds are kept";

    minimize();
    ASSERT_TRUE(waitUntil([&] { return _window->windowStates().testFlag(Qt::WindowMinimized); }));
    activate();
    ASSERT_TRUE(
        waitUntil([&] { return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    EXPECT_TRUE(waitUntil([&] { return _window->windowStates().testFlag(Qt::WindowMaximized); }))
        << "restored, but not maximised";
    EXPECT_EQ(_state->navigation()->section(), AppNavigation::Player);

    // Leaving the maximised state gives the normal bounds back.
    _window->showNormal();
    EXPECT_TRUE(waitUntil([&] { return _window->geometry().size() == normal.size(); }));
}

TEST_F(WindowPipDisplay, ADragMovesTheSmallWindowUntilTheButtonIsReleased) {
    // The keyboard guide of the first play would cover the small window.
    _state->settings()->changeSettings(PlaybackSettings{.shortcutsIntroSeen = true});
    ASSERT_TRUE(playClip());
    minimize();
    ASSERT_TRUE(
        waitUntil([&] { return _state->navigation()->windowPipActive() && !_state->windowPip()->busy(); }));
    const QRect corner = WindowPip::cornerBounds(_window->screen()->availableGeometry());
    ASSERT_TRUE(waitUntil([&] { return xPosition() == corner.topLeft(); }));

    // Press on the video, drag up and left in steps, let go.
    QPoint at = corner.center();
    pointerTo(at);
    QTest::qWait(200);
    pointer({"mousedown", "1"});
    for (int step = 0; step < 10; ++step) {
        at -= QPoint(20, 15);
        pointerTo(at);
        QTest::qWait(30);
    }
    pointer({"mouseup", "1"});
    const QPoint dropped = corner.topLeft() - QPoint(200, 150);
    EXPECT_TRUE(waitUntil([&] { return (xPosition() - dropped).manhattanLength() <= 40; }))
        << "at " << xPosition().x() << "," << xPosition().y();
    QTest::qWait(300);
    const QPoint released = xPosition();

    // Once let go, the window stays where it was dropped.
    pointerTo(at - QPoint(150, 100));
    QTest::qWait(300);
    pointerTo(at - QPoint(200, 150));
    QTest::qWait(500);
    EXPECT_EQ(xPosition(), released) << "the window still follows the pointer";

    // Its buttons answer a click at once.
    ASSERT_TRUE(waitUntil([&] { return _window->position() == xPosition(); }));
    pointerTo(_window->geometry().center());
    QQuickItem* restore = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        restore = findItem(_window->contentItem(), "windowPipRestoreButton");
        return restore && restore->isVisible();
    })) << "the controls do not show under the pointer";
    pointerTo(restore->mapToGlobal(QPointF(restore->width() / 2, restore->height() / 2)).toPoint());
    pointer({"click", "1"});
    EXPECT_TRUE(waitUntil([&] {
        return !_state->navigation()->windowPipActive() && !_state->windowPip()->busy();
    })) << "the restore button did not answer";
}
