// Shows the history, favorites, watch-later and settings sections with a filled
// library in a real window, in the light and the dark theme, and checks what each
// lays out. With CORVANEL_SHOTS_DIR set, each screen is also saved there to be
// looked at.
#include "app/library_lists.h"
#include "app/theme.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/await_task.h"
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
#include <functional>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Mean brightness, 0–255, of every eighth pixel of the image's left margin.
double marginBrightness(const QImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 120; y < image.height(); y += 8) {
        for (int x = 0; x < 24; x += 8) {
            const QRgb c = image.pixel(x, y);
            sum += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
            ++n;
        }
    }
    return sum / n;
}

// Every text shown under `item` (pooled delegates are hidden).
QStringList shownTexts(QQuickItem* item) {
    QStringList texts;
    if (!item->isVisible())
        return texts;
    if (item->inherits("QQuickText"))
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        texts << shownTexts(child);
    return texts;
}

class LibraryScreensDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));
        fill();
        _app = std::make_unique<VideoPlayerApp>(QStringList{});
        // The views draw with the process's theme, so the root must switch that one.
        AppServices services = _services.services();
        services.theme = Theme::instance();
        _window = _app->run(_engine, services);
        ASSERT_TRUE(_window);
        _window->resize(1280, 800);
        _window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(_window));
        ASSERT_TRUE(waitUntil([&] { return _app->state()->lists()->favorites()->count() == 6; }, 20000));
    }

    // Six videos of every kind, all in history at different times, three of them
    // local files, favorites and watch later of every source type.
    void fill() {
        LibraryStore& store = *_services.store;
        const std::tuple<QString, const char*, VideoSourceType, std::optional<int>, const char*> videos[] = {
            {Media + "/h264_1s.mp4", "Beach walk at sunset", VideoSourceType::local, 5, "1280x720"},
            {Media + "/h264_6s.mp4", "City lights timelapse", VideoSourceType::local, 5, "854x480"},
            {"https://www.youtube.com/watch?v=abc", "Cooking pasta from scratch", VideoSourceType::youtube,
             754, "1920x1080"},
            {"https://vimeo.com/123", "Short film: The Lighthouse", VideoSourceType::vimeo, 1260, nullptr},
            {"https://e.com/live.m3u8", "Morning news live", VideoSourceType::hls, std::nullopt, nullptr},
            {"/media/me/Archive/gone.mp4", "A file that is gone", VideoSourceType::local, 90, nullptr},
        };
        const QDateTime now = QDateTime::currentDateTime();
        int age = 0;
        std::optional<VideoItem> first;
        for (const auto& [id, title, source, seconds, resolution] : videos) {
            VideoItem item{.id = id, .title = title, .sourceType = source, .path = id};
            if (source == VideoSourceType::local)
                item.fileName = id.section('/', -1);
            if (seconds)
                item.durationSeconds = *seconds;
            if (resolution)
                item.resolution = QString::fromLatin1(resolution);
            // Played 20 minutes, 5 hours, 3 days, … ago.
            age = age * 4 + 20 * 60;
            Clock::setOverride([t = now.addSecs(-age)] { return t; });
            awaitTask(store.saveVideo(item));
            awaitTask(store.recordPlayback(item));
            awaitTask(store.addFavorite(item));
            awaitTask(store.addWatchLater(item));
            if (!first)
                first = item;
        }
        Clock::reset();
        awaitTask(store.saveProgress(*first, 100, 40));
    }

    // Shows `section` in `theme` at `width` and returns the window's picture.
    QImage show(int section, int themeMode, int width = 1280) {
        _window->resize(width, 800);
        _app->state()->settings()->changeThemeMode(themeMode);
        _app->state()->navigate(AppNavigation::Section(section));
        QTest::qWait(700); // transitions and thumbnails settle
        const QImage shot = _window->grabWindow();
        const QString dir = qEnvironmentVariable("CORVANEL_SHOTS_DIR");
        if (!dir.isEmpty())
            shot.save(QString("%1/section%2_%3_%4.png")
                          .arg(dir)
                          .arg(section)
                          .arg(themeMode == 1 ? "light" : "dark")
                          .arg(width));
        return shot;
    }

    QQuickItem* item(const QString& name) { return findItem(_window->contentItem(), name); }

    TestAppServices _services;
    std::unique_ptr<VideoPlayerApp> _app; // outlives the views bound to it
    QQmlApplicationEngine _engine;
    QQuickWindow* _window = nullptr;
};

} // namespace

TEST_F(LibraryScreensDisplay, FourScreensInLightAndDark) {
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme == 1 ? "light" : "dark");
        // History: the table on a wide window, the cards on a narrow one.
        const QImage history = show(2, theme);
        ASSERT_TRUE(item("historyScreen"));
        EXPECT_TRUE(item("historyTable")->isVisible());
        EXPECT_FALSE(item("historyCards")->isVisible());
        EXPECT_FALSE(item("historyEmpty")->isVisible());
        EXPECT_EQ(theme == 1, marginBrightness(history) > 128);
        show(2, theme, 900);
        EXPECT_FALSE(item("historyTable")->isVisible());
        EXPECT_TRUE(item("historyCards")->isVisible());

        for (int section : {1, 3}) {
            show(section, theme);
            QQuickItem* grid = item("savedGrid");
            ASSERT_TRUE(grid);
            EXPECT_TRUE(grid->isVisible());
            EXPECT_EQ(grid->property("columns").toInt(), 4);
            EXPECT_EQ(grid->property("count").toInt(), 6);
            // A card's action chips exist only while the pointer is over it.
            const auto chips = [&] {
                int n = 0;
                for (QQuickItem* actions : findItems(_window->contentItem(), "cardActions"))
                    n += actions->property("count").toInt();
                return n;
            };
            const QPoint outside(5, _window->height() - 5);
            QTest::mouseMove(_window, outside);
            EXPECT_TRUE(waitUntil([&] { return chips() == 0; }));
            const QPointF firstCard = grid->mapToScene(QPointF(60, 60));
            QTest::mouseMove(_window, firstCard.toPoint());
            EXPECT_TRUE(waitUntil([&] { return chips() == (section == 3 ? 3 : 2); }));
            QTest::mouseMove(_window, outside);
            EXPECT_TRUE(waitUntil([&] { return chips() == 0; }));
        }

        const QImage settings = show(5, theme);
        ASSERT_TRUE(item("settingsScreen"));
        EXPECT_EQ(item("settingsColumns")->property("columns").toInt(), 2);
        EXPECT_EQ(theme == 1, marginBrightness(settings) > 128);
    }
}

// The settings screen's fixed lists reach their delegates: the troubleshooting
// topics with their tips, the keyboard guide and the licenses dialog's rows.
TEST_F(LibraryScreensDisplay, TheSettingsListsShowEveryRow) {
    show(5, 1);
    ASSERT_TRUE(item("settingsScreen"));
    QObject* licenses = item("settingsScreen")->findChild<QObject*>("licensesDialog");
    ASSERT_TRUE(licenses);
    QStringList shown;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* each) {
        if (each->inherits("QQuickText"))
            shown << each->property("text").toString();
        for (QQuickItem* child : each->childItems())
            collect(child);
    };
    collect(item("settingsScreen"));
    collect(licenses->property("contentItem").value<QQuickItem*>());
    for (const char* text :
         {"❌ Video takes too long to load", "• Tap the video again to retry", "❌ Playlists load slowly",
          "• You can start playing while the sidebar loads", "Space", "Play / Pause", "Esc",
          "Exit fullscreen", "Qt 6", "GNU LGPL 3.0", "yt-dlp", "The Unlicense"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
}

// A long history builds only the rows that fit the window, not one per entry.
TEST_F(LibraryScreensDisplay, LongHistoryBuildsAScreenfulOfRows) {
    constexpr int kPlayed = 400;
    for (int i = 0; i < kPlayed; ++i) {
        const QString path = QStringLiteral("/media/me/Videos/clip_%1.mp4").arg(i);
        const VideoItem video{.id = path,
                              .title = QStringLiteral("Clip %1").arg(i),
                              .sourceType = VideoSourceType::local,
                              .path = path,
                              .fileName = path.section('/', -1)};
        awaitTask(_services.store->recordPlayback(video));
    }
    _app->state()->lists()->refreshAll();
    ASSERT_TRUE(
        waitUntil([&] { return _app->state()->lists()->recentlyPlayed()->count() >= kPlayed; }, 20000));

    show(2, 1);
    QQuickItem* rows = item("historyRows");
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->property("count").toInt(), kPlayed);
    const auto built =
        qobject_cast<QQuickItem*>(rows->property("contentItem").value<QObject*>())->childItems();
    EXPECT_GT(built.size(), 3);
    EXPECT_LT(built.size(), 40);
}

// Removing one video from a list shown with pooled delegates leaves the other
// videos' cards, each with its own title (and, as in every test, no QML warning).
TEST_F(LibraryScreensDisplay, RemovingOneVideoKeepsTheOtherCards) {
    LibraryLists* lists = _app->state()->lists();
    const auto removeFromHistory = [&](const VideoItem& video) {
        QList<VideoItem> rest = lists->recentlyPlayed()->items();
        rest.removeAll(video);
        lists->recentlyPlayed()->setItems(rest);
    };
    const struct {
        AppNavigation::Section section;
        int width;
        VideoListModel* list;
        const char* view;
        std::function<void(const VideoItem&)> remove;
    } cases[] = {
        {AppNavigation::Favorites, 1280, lists->favorites(), "savedGrid",
         [&](const VideoItem& video) { lists->removeFromFavorites(video); }},
        {AppNavigation::WatchLater, 1280, lists->watchLater(), "savedGrid",
         [&](const VideoItem& video) { lists->removeFromWatchLater(video); }},
        {AppNavigation::History, 1280, lists->recentlyPlayed(), "historyRows", removeFromHistory},
        {AppNavigation::History, 900, lists->recentlyPlayed(), "historyCards", removeFromHistory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        show(c.section, 1, c.width);
        QQuickItem* view = item(c.view);
        ASSERT_TRUE(view);
        const int before = view->property("count").toInt();
        ASSERT_GE(before, 3);
        const VideoItem gone = c.list->items().at(1);
        c.remove(gone);
        ASSERT_TRUE(waitUntil([&] { return view->property("count").toInt() == before - 1; }));
        QTest::qWait(100); // the pooled delegates' bindings have run
        const QStringList texts = shownTexts(view);
        EXPECT_FALSE(texts.contains(gone.title));
        for (const VideoItem& kept : c.list->items())
            EXPECT_EQ(texts.count(kept.title), 1) << kept.title.toStdString();
    }
}

// A switch on the settings screen hands the window's new record to the settings
// in use, and the switch shows the record it made.
TEST_F(LibraryScreensDisplay, ASettingsSwitchChangesTheRecordInUse) {
    _app->state()->navigate(AppNavigation::Settings);
    ASSERT_TRUE(waitUntil([&] { return item("switch_autoResume"); }));
    ASSERT_TRUE(item("switch_autoResume")->property("value").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(item("switch_autoResume"), "toggled", Q_ARG(bool, false)));
    EXPECT_FALSE(_app->state()->settings()->playbackSettings().autoResume);
    EXPECT_TRUE(_app->state()->settings()->playbackSettings().rememberVolume) << "the other fields are kept";
    // The switches are made again from the new record.
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* shown = item("switch_autoResume");
        return shown && !shown->property("value").toBool();
    }));
}
