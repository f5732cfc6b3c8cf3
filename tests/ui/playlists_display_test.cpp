// A local playlist opened and played in the program's own window on a real X
// display: the detail view plays its second entry, the player's sidebar marks it,
// and the end of that entry starts the third at once; an empty one offers no
// "Play All"; a tab chosen back while the other fades in shows again.
#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "database/playlist_repository.h"
#include "screens/player_panels/player_panels_state.h"
#include "support/await_task.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

// A statically linked QML plugin has to be named in the executable, or the linker may leave it out
// and QML cannot import its module. The macro stands outside any namespace because it declares
// symbols of its own.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Sends a real mouse press and release through the window, so an item that is disabled or covered
// does not get it. The fatal assertion on a null item returns from this helper only; the calling
// test runs on.
void click(QQuickWindow* window, QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Accepts null, so a poll can pass it the result of a lookup directly. Visibility takes the
// parents into account, but the opacity read here is the item's own; drawnOpacity() covers the
// whole chain.
bool shown(QQuickItem* item) {
    return item && item->isVisible() && item->opacity() > 0;
}

// The opacity `item` is drawn with: its own times its parents'.
double drawnOpacity(QQuickItem* item) {
    // Starts at 1 and multiplies up to the root: an item at 1 inside a parent at 0.5 gives 0.5. A
    // null item gives 1 as well, so callers check the pointer first.
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Whether the sidebar's row `index` carries the current entry's play mark.
bool marked(QQuickItem* sidebar, int index) {
    // A row that does not exist yet counts as unmarked, which lets callers poll this while the
    // list is still filling.
    QQuickItem* row = findItem(sidebar, QString("sidebarTile_%1").arg(index));
    return row && shown(findItem(row, "currentMark"));
}

} // namespace

TEST(PlaylistsDisplay, PlayingTheSecondEntryMarksItAndItsEndStartsTheThird) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded; a later
    // call has no effect.
    QQuickStyle::setStyle("Material");
    QGuiApplication::setFont(QFont("Inter"));
    TestAppServices services;
    services.engineOptions = {{"ao", "null"}};
    const PlaylistRepository repo(*services.database);
    const qint64 id = awaitTask(repo.createLocalPlaylist("Road movies", "local:Road movies:1"));
    // The order of adding decides the positions: halves.mp4 gets index 1 and h264_6s.ts index 2.
    // The first and third names differ only in their extension, so the full path is needed to tell
    // which one plays.
    for (const char* name : {"h264_6s.mp4", "halves.mp4", "h264_6s.ts"})
        ASSERT_TRUE(awaitTask(repo.addVideoToPlaylist(id, Media + "/" + name, std::nullopt, name)));

    // Locals are destroyed in reverse order: the engine and the QML objects it owns go first, then
    // the app they use, then the services beneath both.
    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    VideoPlayerAppState* state = app.state();
    QQuickItem* root = window->contentItem();

    state->navigate(AppNavigation::Playlists);
    ASSERT_TRUE(waitUntil([&] { return findItem(root, "playlistsScreen"); }));
    click(window, findItem(root, "localTab"));
    QQuickItem* card = nullptr;
    // The assignment inside the predicate leaves the item of the last poll in `card`. Waiting for
    // it to be shown, not merely to exist, matters because the click goes to a position on the
    // window.
    ASSERT_TRUE(waitUntil([&] { return shown(card = findItem(root, "playlistCard_Road movies")); }));
    click(window, card);

    QQuickItem* second = nullptr;
    // Tile names count from zero, so 1 is the second entry.
    ASSERT_TRUE(waitUntil([&] { return shown(second = findItem(root, "playlistVideoTile_1")); }));
    click(window, second);

    PlaybackOrchestrator* playback = state->playback();
    ASSERT_TRUE(waitUntil([&] { return playback->currentVideoId() == Media + "/halves.mp4"; }));
    // The player is tested before it is asked anything, since the polling may begin before there
    // is one.
    ASSERT_TRUE(waitUntil([&] { return playback->player() && playback->player()->playing(); }, 20000));
    QQuickItem* sidebar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return shown(sidebar = findItem(root, "playlistSidebar")); }));
    ASSERT_TRUE(waitUntil([&] { return marked(sidebar, 1); }));
    EXPECT_FALSE(marked(sidebar, 0));
    // The label counts from one: queue index 1 of three entries reads "2 / 3".
    EXPECT_EQ(findItem(sidebar, "sidebarPosition")->property("text").toString(), "2 / 3");

    // The three-second entry ends: the third follows without a countdown.
    ASSERT_TRUE(waitUntil([&] { return playback->queueIndex() == 2; }, 20000));
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    // Waited for separately, because the queue index may move before the new video's id is in
    // place.
    ASSERT_TRUE(waitUntil([&] { return playback->currentVideoId() == Media + "/h264_6s.ts"; }))
        << qPrintable(playback->currentVideoId());
    ASSERT_TRUE(
        waitUntil([&] { return shown(findItem(findItem(sidebar, "sidebarTile_2"), "currentMark")); }));
    EXPECT_EQ(findItem(sidebar, "sidebarPosition")->property("text").toString(), "3 / 3");
    ASSERT_TRUE(waitUntil([&] { return playback->player()->playing(); }, 20000));
}

TEST(PlaylistsDisplay, PlayAllIsOffAndLooksOffForAPlaylistWithoutVideos) {
    QQuickStyle::setStyle("Material");
    TestAppServices services;
    const PlaylistRepository repo(*services.database);
    awaitTask(repo.createLocalPlaylist("Empty", "local:Empty:1"));

    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* root = window->contentItem();
    app.state()->navigate(AppNavigation::Playlists);
    ASSERT_TRUE(waitUntil([&] { return findItem(root, "playlistsScreen"); }));
    click(window, findItem(root, "localTab"));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return shown(card = findItem(root, "playlistCard_Empty")); }));
    click(window, card);
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(root, "detailCount")); }));
    // The label can be on screen before the playlist has loaded, so its text is polled too. Only
    // then does the state of the button say something about an empty list.
    ASSERT_TRUE(waitUntil([&] { return findItem(root, "detailCount")->property("text") == "0 videos"; }));

    QQuickItem* playAll = findItem(root, "playAllButton");
    ASSERT_TRUE(shown(playAll));
    EXPECT_FALSE(playAll->isEnabled());
    // The fill beside the icon is not the accent of an enabled button.
    const QImage shot = window->grabWindow();
    // The grabbed image is measured in device pixels and the scene in logical ones, hence the
    // factor: scene point (108, 40) at a ratio of 2 is pixel (216, 80). Eight units from the left
    // edge stays clear of the icon.
    const QPointF inside =
        playAll->mapToScene(QPointF(8, playAll->height() / 2)) * window->devicePixelRatio();
    const QColor fill = shot.pixelColor(inside.toPoint());
    EXPECT_NE(fill.rgb(), QColor(0x1E, 0x9F, 0xE0).rgb()) << qPrintable(fill.name());
    click(window, playAll);
    // Something that must not happen cannot be polled for, so a fixed time passes before the check
    // that nothing plays.
    QTest::qWait(200);
    EXPECT_TRUE(app.state()->playback()->currentVideoId().isEmpty());
}

// While entries still arrive, a spinner follows the last row, scrolls with the rows
// and comes into view at the end of the list.
TEST(PlaylistsDisplay, TheSidebarSpinnerFollowsTheLastRow) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QQmlEngine qml;
    qml.addImportPath("qrc:/qt/qml");
    // The queue and the panels are declared ahead of the sidebar that refers to them, and so
    // outlive it.
    VideoListModel queue;
    QList<VideoItem> items;
    // Ten rows have to be taller than the 300 high sidebar; otherwise the spinner would be in view
    // from the start and the first position check would fail.
    for (int i = 0; i < 10; ++i)
        items.append({.id = QString::number(i), .title = QString("Entry %1").arg(i)});
    queue.setItems(items);
    PlayerPanelsState panels;
    QQmlComponent component(&qml);
    component.setData("import Corvanel.Player\nPlaylistSidebar { width: 320; height: 300; loading: true }",
                      QUrl());
    QQuickWindow window;
    window.resize(320, 300);
    // Both objects are handed over during creation, so the sidebar's bindings find them from the
    // beginning. Being declared after the window, the sidebar is also destroyed before it.
    std::unique_ptr<QObject> created(component.createWithInitialProperties(
        {{"queue", QVariant::fromValue(&queue)}, {"panels", QVariant::fromValue(&panels)}}));
    auto* sidebar = qobject_cast<QQuickItem*>(created.get());
    ASSERT_TRUE(sidebar) << component.errorString().toStdString();
    // Sets the visual parent only, which puts the sidebar on the window; `created` goes on owning
    // it.
    sidebar->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QQuickItem* list = findItem(sidebar, "sidebarList");
    QQuickItem* spinner = findItem(sidebar, "sidebarLoading");
    ASSERT_TRUE(list && spinner);
    ASSERT_TRUE(waitUntil([&] { return findItem(sidebar, "sidebarTile_0"); }));
    EXPECT_TRUE(spinner->isVisible());
    // Maps into the sidebar's coordinates, so that items with different parents can be compared
    // and the scroll offset is included.
    const auto top = [&](QQuickItem* item) { return item->mapToItem(sidebar, QPointF(0, 0)).y(); };
    EXPECT_GT(top(spinner), sidebar->height()) << "below the rows, out of view at the start";
    // Flicked to the end, the spinner shows under the last row.
    list->setProperty("contentY", list->property("originY").toDouble() +
                                      list->property("contentHeight").toDouble() +
                                      list->property("bottomMargin").toDouble() - list->height());
    QQuickItem* last = nullptr;
    // A list view creates rows only around its visible part, so the last one appears some time
    // after the scroll.
    ASSERT_TRUE(waitUntil([&] { return (last = findItem(sidebar, "sidebarTile_9")); }));
    EXPECT_GE(top(spinner), top(last) + last->height());
    EXPECT_LE(top(spinner) + spinner->height(), sidebar->height());

    sidebar->setProperty("loading", false);
    EXPECT_FALSE(spinner->isVisible());
    // The margin is the room kept for the spinner at the end of the list; it has to go with the
    // spinner, or an empty strip would remain.
    EXPECT_EQ(list->property("bottomMargin").toDouble(), 0);
}

TEST(PlaylistsDisplay, TheTabChosenBackDuringTheFadeShowsAgain) {
    QQuickStyle::setStyle("Material");
    TestAppServices services;
    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* root = window->contentItem();
    app.state()->navigate(AppNavigation::Playlists);
    ASSERT_TRUE(waitUntil([&] { return findItem(root, "playlistsScreen"); }));
    QTest::qWait(300); // the first fade-in

    click(window, findItem(root, "localTab"));
    // Short enough for the second click to land while the first tab change is still fading; the
    // longer wait after it lets both fades finish.
    QTest::qWait(60);
    click(window, findItem(root, "youtubeTab"));
    QTest::qWait(700);
    QQuickItem* grid = findItem(root, "youtubeGrid");
    ASSERT_TRUE(grid);
    // The fade may sit on a parent, leaving the grid's own opacity at 1, so the product up to the
    // root is compared. shown() would also accept a fade stuck half way.
    EXPECT_DOUBLE_EQ(drawnOpacity(grid), 1.0) << "the tab stayed faded out";
}
