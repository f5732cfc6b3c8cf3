// The player's video area in the program's own window on a real X display: the
// overlay follows the pointer, brightness darkens the picture, and full screen
// leaves only the video.
#include "app/command_line_videos.h"
#include "app/playback/player_actions.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "screens/player/player_screen_state.h"
#include "support/clock.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// The mean of red, green and blue over the area, 0 to 255.
double meanLevel(const QImage& image, const QRect& area) {
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            const QRgb c = image.pixel(x, y);
            sum += qRed(c) + qGreen(c) + qBlue(c);
            count += 3;
        }
    }
    return count ? sum / count : 0;
}

QRect sceneRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
}

} // namespace

TEST(PlayerControlsDisplay, OverlayBrightnessAndFullScreen) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
    Clock::setOverride([&] { return now; });
    QQuickStyle::setStyle("Material");
    QGuiApplication::setFont(QFont("Inter"));
    TestAppServices services;
    services.engineOptions = {{"ao", "null"}};
    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    VideoPlayerAppState* state = app.state();
    // No first-use guide over the video.
    state->settings()->changeSettings(PlaybackSettings{.shortcutsIntroSeen = true});

    state->playback()->playSingle(localVideoItem(Media + "/long_60s.mp4"));
    MediaEngine* player = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (player = state->playback()->player()) && player->playing(); }));
    QQuickItem* video = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (video = findItem(window->contentItem(), "playerVideo")); }));
    QQuickItem* page = findItem(window->contentItem(), "playerScreen");
    ASSERT_TRUE(page);
    auto* screen = page->findChild<PlayerScreenState*>();
    ASSERT_TRUE(screen);
    QQuickItem* overlay = findItem(window->contentItem(), "playerOverlay");
    QQuickItem* pointerArea = findItem(window->contentItem(), "videoPointerArea");
    ASSERT_TRUE(overlay && pointerArea);
    const QRect area = sceneRect(video);
    ASSERT_TRUE(waitUntil(
        [&] { return screen->session()->loader().started() && litShare(window->grabWindow(), area) > 0.5; }));

    // The overlay shows on a pointer move and fades 3 seconds later.
    const QPoint centre = area.center();
    QTest::mouseMove(window, centre);
    QTest::mouseMove(window, centre + QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return overlay->opacity() == 1.0; }, 2000));
    now = now.addMSecs(2500);
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(overlay->opacity(), 1.0) << "hidden before 3 seconds";
    now = now.addMSecs(600);
    ASSERT_TRUE(waitUntil([&] { return !overlay->isVisible(); }, 2000)) << "still shown after 3 seconds";

    // Brightness 0.5 halves the picture's levels.
    // Left of the play symbol that pausing shows, clear of the bars.
    const QRect middle(area.left() + area.width() / 10, area.top() + area.height() * 3 / 10, area.width() / 4,
                       area.height() * 2 / 5);
    screen->session()->tuning().setBrightness(1.0);
    player->playOrPause(); // a still frame to compare
    ASSERT_TRUE(waitUntil([&] { return !player->playing(); }));
    // Pausing shows the overlay; moving the time on does not hide it while paused,
    // so the comparison takes the same frame with the same overlay.
    waitUntil([] { return false; }, 400);
    const double full = meanLevel(window->grabWindow(), middle);
    screen->session()->tuning().setBrightness(0.5);
    waitUntil([] { return false; }, 200);
    const double half = meanLevel(window->grabWindow(), middle);
    EXPECT_GT(full, 40);
    EXPECT_NEAR(half / full, 0.5, 0.1) << full << " -> " << half;

    // Full screen: the window goes full screen and the video area fills it.
    state->actions()->setFullscreen(true);
    ASSERT_TRUE(waitUntil([&] { return window->visibility() == QWindow::FullScreen; }, 5000));
    ASSERT_TRUE(waitUntil([&] { return sceneRect(video) == QRect(QPoint(0, 0), window->size()); }, 5000))
        << "the frame around the video is still there";
    state->actions()->setFullscreen(false);
    ASSERT_TRUE(waitUntil([&] { return window->visibility() != QWindow::FullScreen; }, 5000));
    Clock::reset();
}
