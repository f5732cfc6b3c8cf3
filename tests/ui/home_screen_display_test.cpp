// The home screen in the program's own window on a real X display: the library
// grid shows the videos of the user's Videos folder with their thumbnails, and a
// click on a card plays it in the player section.
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/test_app_services.h"
#include "support/test_environment.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

// Brings the statically linked QML module into this binary. Without it the engine could not
// resolve the module's types when the window is loaded.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Walks the item tree depth first and keeps going below a match, so the result is in tree order,
// which need not be the order on screen. Hidden items are left out.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (item->objectName() == name && item->isVisible())
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

QList<QQuickItem*> visibleItems(QQuickWindow* window, const QString& name) {
    QList<QQuickItem*> found;
    collect(window->contentItem(), name, found);
    return found;
}

} // namespace

TEST(HomeScreenDisplay, TheGridShowsThumbnailsAndACardPlaysItsVideo) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    const QString videos = TestEnvironment::home() + "/Videos";
    ASSERT_TRUE(QDir().mkpath(videos));
    const QStringList names = {"Alpha.mp4", "Beta.mp4", "Gamma.mkv"};
    const QStringList sources = {"h264_6s.mp4", "h264_59_6s.mp4", "tracks.mkv"};
    // Pairs names with sources by index. QFile::copy refuses to overwrite, so the assertion also
    // needs a Videos folder that does not hold these names yet.
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(QFile::copy(Media + "/" + sources[i], videos + "/" + names[i]));

    // The style has to be chosen before the engine loads any QML that imports Qt Quick Controls;
    // later calls have no effect.
    QQuickStyle::setStyle("Material");
    QGuiApplication::setFont(QFont("Inter"));
    TestAppServices services;
    services.engineOptions = {{"ao", "null"}};
    // Declared before the engine so that it is destroyed after it, and the QML objects never
    // outlive the state they are bound to.
    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    VideoPlayerAppState* state = app.state();
    ASSERT_EQ(state->screen(), AppNavigation::Page::Home);
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "localLibraryPanel"); }));

    // One card per video, each with a thumbnail made from the file.
    ASSERT_TRUE(waitUntil([&] { return visibleItems(window, "libraryVideoCard").size() == 3; }, 30000))
        << "the grid never showed the three videos";
    ASSERT_TRUE(waitUntil([&] { return visibleItems(window, "thumbnailImage").size() == 3; }, 60000))
        << "the thumbnails never showed";
    QList<QQuickItem*> cards = visibleItems(window, "libraryVideoCard");
    // Tree order says nothing about position, so the cards are put in order from left to right.
    // Index 1 is then the second card, as long as all three share one row.
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
    });
    const QImage shot = window->grabWindow();
    for (QQuickItem* image : visibleItems(window, "thumbnailImage")) {
        // The rectangle is cut to the picture because a thumbnail may reach beyond the window's
        // edge, where there are no pixels to judge.
        const QRect area = image->mapRectToScene(QRectF(0, 0, image->width(), image->height())).toRect();
        EXPECT_GT(litShare(shot, area.intersected(shot.rect())), 0.5) << "a thumbnail is drawn";
    }
    const auto* count = findItem(window->contentItem(), "countLine");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->property("text").toString(), "3 videos discovered");

    // A click on the second card plays Beta in the player section.
    QQuickItem* beta = cards.at(1);
    const QPointF centre = beta->mapToScene({beta->width() / 2, beta->height() / 3});
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(waitUntil([&] { return state->screen() == AppNavigation::Page::Player; }, 20000));
    EXPECT_EQ(state->playback()->currentVideoId(), videos + "/Beta.mp4");
    // A click on one card queues the whole grid, not just the video clicked.
    EXPECT_EQ(state->playback()->queue().size(), 3);
    ASSERT_TRUE(waitUntil(
        [&] {
            // The page can change before the engine runs, so a null player counts as not playing
            // yet and the wait goes on.
            MediaEngine* player = state->playback()->player();
            return player && player->playing();
        },
        20000));
}
