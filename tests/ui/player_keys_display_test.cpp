// The waits here run QTest's own event processing, which keeps the video item
// drawing while the clip plays.
//
// The player's keys as the window receives them, on a real X display with libmpv
// playing a real clip: presses at key-repeat pace all count, a clicked button does
// not take Space from the player, and volume, speed and seek keys show a note.
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/test_app_services.h"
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

class PlayerKeysDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));
        services.engineOptions = {{"ao", "null"}};
        window = app.run(engine, services.services());
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        state = app.state();
        // No first-use guide over the video.
        state->changeSettings(PlaybackSettings{.shortcutsIntroSeen = true});
        state->playback()->playSingle(localVideoItem(Media + "/long_60s.mp4"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (player = state->playback()->player()) && player->position() > 0; }));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return findItem(window->contentItem(), "playerVideo") != nullptr; }));
    }

    // Presses `key` `times` times, `gapMs` apart, as the window receives them.
    void press(Qt::Key key, int times, int gapMs, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) {
            if (i > 0)
                QTest::qWait(gapMs);
            QTest::keyClick(window, key, modifiers);
        }
    }
    // The position once it has settled after the seeks.
    double settledPosition() {
        double last = -1;
        // Whether it settled or the wait ran out, the position is what counts.
        (void)QTest::qWaitFor(
            [&] {
                QTest::qWait(200);
                const double now = player->position();
                const bool still = std::abs(now - last) < 0.05;
                last = now;
                return still;
            },
            3000);
        return player->position();
    }
    QString note() {
        QQuickItem* text = findItem(window->contentItem(), "playerKeyNoteText");
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    TestAppServices services;
    VideoPlayerApp app{{}};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    VideoPlayerAppState* state = nullptr;
    MediaEngine* player = nullptr;
};

} // namespace

TEST_F(PlayerKeysDisplay, EveryPressCountsAtAnyPace) {
    press(Qt::Key_Space, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->playing(); })) << "Space pauses";
    player->seek(2);
    const double start = settledPosition();
    ASSERT_NEAR(start, 2, 0.5);

    // Three presses 12 ms apart, then three 40 ms apart (the pace of key repeat).
    press(Qt::Key_Right, 3, 12);
    EXPECT_NEAR(settledPosition(), start + 30, 1.0) << "three presses 12 ms apart";
    press(Qt::Key_Left, 3, 40);
    EXPECT_NEAR(settledPosition(), start, 1.0) << "three presses 40 ms apart";
    press(Qt::Key_Right, 3, 150);
    EXPECT_NEAR(settledPosition(), start + 30, 1.0) << "three presses 150 ms apart";

    // So do the volume and speed keys.
    const double volume = state->playbackSettings().volume;
    press(Qt::Key_Down, 3, 12);
    EXPECT_EQ(state->playbackSettings().volume, volume - 15);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->mpvProperty("volume").toDouble() == volume - 15; }));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(window, '>', Qt::ShiftModifier);
        QTest::qWait(12);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->mpvProperty("speed").toDouble() == 1.75; }))
        << player->mpvProperty("speed").toStdString();
}

TEST_F(PlayerKeysDisplay, SpaceGoesToThePlayerAfterAButtonWasClicked) {
    // The page below the video scrolls up to its action buttons.
    QQuickItem* favorite = findItem(window->contentItem(), "favoriteAction");
    ASSERT_TRUE(favorite);
    QQuickItem* page =
        findItem(window->contentItem(), "playerPanels")->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(page->setProperty("contentY", 400));
    QTest::qWait(100);
    const QPoint button =
        favorite->mapToScene(QPointF(favorite->width() / 2, favorite->height() / 2)).toPoint();
    ASSERT_TRUE(QRect(QPoint(0, 0), window->size()).contains(button));
    QTest::mouseMove(window, button);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->playback()->isCurrentFavorite(); })) << "the click";
    ASSERT_TRUE(favorite->hasActiveFocus()) << "the clicked button holds the focus";
    ASSERT_TRUE(player->playing());

    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->playing(); })) << "Space pauses";
    QTest::qWait(200);
    EXPECT_TRUE(state->playback()->isCurrentFavorite()) << "Space pressed the button again";
}

TEST_F(PlayerKeysDisplay, VolumeSpeedAndSeekKeysShowANote) {
    // Far from the pointer: the control bar is hidden.
    const double volume = state->playbackSettings().volume;
    press(Qt::Key_Up, 1, 0);
    EXPECT_EQ(note(), QStringLiteral("Volume %1%").arg(volume + 5));
    QTest::keyClick(window, '>', Qt::ShiftModifier);
    EXPECT_EQ(note(), "Speed 1.25x");
    press(Qt::Key_Right, 2, 40);
    EXPECT_EQ(note(), "+20 s") << "quick steps show as one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return note().isEmpty(); }, 3000)) << "the note goes";
}
