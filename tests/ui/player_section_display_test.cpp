// A video played by the root inside the program's own main window on a real X
// display (Xvfb, Mesa): the player section draws the root's one engine.
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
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

} // namespace

TEST(PlayerSectionDisplay, TheShellWindowShowsThePlayingVideo) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QQuickStyle::setStyle("Material");
    QGuiApplication::setFont(QFont("Inter"));
    TestAppServices services;
    services.engineOptions = {{"ao", "null"}}; // drawn through the window, heard by no one
    VideoPlayerApp app({});
    QQmlApplicationEngine engine; // its window goes before the root
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    VideoPlayerAppState* state = app.state();
    // No first-use guide over the page.
    state->settings()->changeSettings(PlaybackSettings{.shortcutsIntroSeen = true});

    state->navigate(AppNavigation::Player);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "noVideoPlaceholder"); }));

    state->playback()->playSingle(localVideoItem(Media + "/h264_6s.mp4"));
    MediaEngine* player = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (player = state->playback()->player()) && player->playing(); }));
    auto* video = findItem(window->contentItem(), "playerVideo");
    ASSERT_TRUE(video);
    const QRect area = video->mapRectToScene(QRectF(0, 0, video->width(), video->height())).toRect();
    EXPECT_GT(area.height(), 400);
    ASSERT_TRUE(waitUntil([&] { return litShare(window->grabWindow(), area) > 0.5; }))
        << "the video never showed in the player section";
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), 1) << "every video view belongs to the main window";

    // Above the picture, the page's header names the video.
    QQuickItem* title = findItem(window->contentItem(), "playerPageTitle");
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->property("text").toString().isEmpty());
    EXPECT_EQ(title->property("text"), findItem(window->contentItem(), "playerTitle")->property("text"));
    EXPECT_LE(title->mapToScene(QPointF(0, title->height())).y(), area.top());

    // A media key pressed in the window reaches the root.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_TRUE(waitUntil([&] { return !player->playing(); }));

    // The header's arrow leaves the player for Home.
    QQuickItem* back = findItem(window->contentItem(), "playerPageBackButton");
    ASSERT_TRUE(back);
    QTest::mouseClick(window, Qt::LeftButton, {},
                      back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
    EXPECT_TRUE(waitUntil([&] { return state->navigation()->section() == 0; }));
}
