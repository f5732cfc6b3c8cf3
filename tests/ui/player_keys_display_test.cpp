// The waits here run QTest's own event processing, which keeps the video item
// drawing while the clip plays.
//
// The player's keys as the window receives them, on a real X display with libmpv
// playing a real clip: presses at key-repeat pace all count, a clicked button does
// not take Space from the player, and volume, speed and seek keys show a note; the
// chapter, loop, shuffle and screenshot keys beside their marks and buttons.
#include "app/app_snack_bar.h"
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/test_app_services.h"
#include "support/window_probes.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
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
        state->settings()->changeSettings(PlaybackSettings{.shortcutsIntroSeen = true});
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
    const double volume = state->settings()->playbackSettings().volume;
    press(Qt::Key_Down, 3, 12);
    EXPECT_EQ(state->settings()->playbackSettings().volume, volume - 15);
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
    const double volume = state->settings()->playbackSettings().volume;
    press(Qt::Key_Up, 1, 0);
    EXPECT_EQ(note(), QStringLiteral("Volume %1%").arg(volume + 5));
    QTest::keyClick(window, '>', Qt::ShiftModifier);
    EXPECT_EQ(note(), "Speed 1.25x");
    press(Qt::Key_Right, 2, 40);
    EXPECT_EQ(note(), "+20 s") << "quick steps show as one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return note().isEmpty(); }, 3000)) << "the note goes";
}

TEST_F(PlayerKeysDisplay, ChaptersAreMarkedNamedAndSteppedThroughWithPageKeys) {
    state->playback()->playSingle(localVideoItem(Media + "/chapters.mkv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->chapters().size() == 3 && player->position() > 0; }));
    EXPECT_EQ(player->chapters().at(1), (MediaChapter{4.0, "Middle"}));
    press(Qt::Key_Space, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->playing(); }));
    // A mark where each chapter after the first begins, a quarter and two thirds along.
    QList<QQuickItem*> marks = findItems(window->contentItem(), "seekChapterMark");
    marks.removeIf([](const QQuickItem* mark) { return !mark->isVisible(); });
    ASSERT_EQ(marks.size(), 2);
    QQuickItem* bar = findItem(window->contentItem(), "playerSeekBar");
    const double first = marks.at(0)->mapToItem(bar, QPointF(1.5, 0)).x() / bar->width();
    const double second = marks.at(1)->mapToItem(bar, QPointF(1.5, 0)).x() / bar->width();
    EXPECT_NEAR(first, 1.0 / 3, 0.06);
    EXPECT_NEAR(second, 2.0 / 3, 0.06);

    player->seek(1);
    ASSERT_NEAR(settledPosition(), 1, 0.3);
    press(Qt::Key_PageDown, 1, 0);
    EXPECT_NEAR(settledPosition(), 4, 0.3);
    EXPECT_EQ(note(), "Chapter 2: Middle");
    press(Qt::Key_PageDown, 1, 0);
    EXPECT_NEAR(settledPosition(), 8, 0.3);
    EXPECT_EQ(note(), "Chapter 3: Ending");
    // Past the last chapter's start there is no next one: the key goes nowhere.
    press(Qt::Key_PageDown, 1, 0);
    EXPECT_NEAR(settledPosition(), 8, 0.3);
    // Back right after a chapter's start goes to the one before; further in, to its own start.
    press(Qt::Key_PageUp, 1, 0);
    EXPECT_NEAR(settledPosition(), 4, 0.3);
    player->seek(6.5);
    ASSERT_NEAR(settledPosition(), 6.5, 0.3);
    press(Qt::Key_PageUp, 1, 0);
    EXPECT_NEAR(settledPosition(), 4, 0.3);
    EXPECT_EQ(note(), "Chapter 2: Middle");

    // The hover preview names the chapter under the pointer.
    const QPoint over = bar->mapToScene(QPointF(bar->width() * 0.85, bar->height() / 2)).toPoint();
    QTest::mouseMove(window, over - QPoint(0, 40));
    QTest::mouseMove(window, over);
    QQuickItem* chapter = findItem(window->contentItem(), "seekPreviewChapter");
    ASSERT_TRUE(chapter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chapter->isVisible(); }));
    EXPECT_EQ(chapter->property("text").toString(), "Ending");
}

TEST_F(PlayerKeysDisplay, LoopAndShuffleFromTheirKeysAndButtons) {
    PlaybackOrchestrator* playback = state->playback();
    QQuickItem* loop = findItem(window->contentItem(), "playerLoopButton");
    QQuickItem* shuffle = findItem(window->contentItem(), "playerShuffleButton");
    ASSERT_TRUE(loop && shuffle);
    EXPECT_EQ(loop->property("tip").toString(), "Loop: Off (L)");
    EXPECT_EQ(shuffle->property("tip").toString(), "Shuffle: Off (R)");

    press(Qt::Key_L, 1, 0);
    EXPECT_EQ(playback->loopMode(), PlaybackOrchestrator::LoopMode::One);
    EXPECT_EQ(note(), "Loop: One Video");
    EXPECT_EQ(loop->property("tip").toString(), "Loop: One Video (L)");
    press(Qt::Key_L, 1, 0);
    EXPECT_EQ(playback->loopMode(), PlaybackOrchestrator::LoopMode::All);
    press(Qt::Key_R, 1, 0);
    EXPECT_TRUE(playback->shuffle());
    EXPECT_EQ(note(), "Shuffle: On");

    // The pointer brings the control bar up; its buttons do the same.
    const auto click = [&](QQuickItem* button) {
        const QPoint centre =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseMove(window, centre - QPoint(0, 30));
        QTest::mouseMove(window, centre);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible() && button->opacity() > 0; }));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    };
    click(loop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return playback->loopMode() == PlaybackOrchestrator::LoopMode::Off; }));
    click(shuffle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !playback->shuffle(); }));
}

TEST_F(PlayerKeysDisplay, ScreenshotsOfTheFrameGoToPicturesFromTheKeyAndTheActionsCard) {
    const QString folder = QDir::homePath() + "/Pictures/Corvanel";
    press(Qt::Key_Space, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->playing(); }));
    const QString saved = "Screenshot saved to " + folder + "/long_60s ";
    AppSnackBar* bar = AppSnackBar::instance();
    press(Qt::Key_S, 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->text().startsWith(saved); }, 10000))
        << bar->text().toStdString();
    const QString path = bar->text().mid(QString("Screenshot saved to ").size());
    EXPECT_TRUE(path.endsWith(".png")) << path.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), QSize(320, 180));

    // The same frame again, from the Actions card, is a second file beside the first.
    QQuickItem* button = findItem(window->contentItem(), "screenshotAction");
    ASSERT_TRUE(button);
    QQuickItem* page =
        findItem(window->contentItem(), "playerPanels")->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(page->setProperty("contentY", 400));
    QTest::qWait(100);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    ASSERT_TRUE(QRect(QPoint(0, 0), window->size()).contains(centre));
    QTest::mouseMove(window, centre);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    const QString second = path.chopped(4) + " (2).png";
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->text() == "Screenshot saved to " + second; }, 10000))
        << bar->text().toStdString();
    EXPECT_EQ(QImageReader(second).size(), QSize(320, 180));

    // Where the folder cannot be made, the message says the picture was not saved.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    press(Qt::Key_S, 1, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->text() == "The screenshot could not be saved."; }, 10000))
        << bar->text().toStdString();
    EXPECT_TRUE(blocker.remove());
}
