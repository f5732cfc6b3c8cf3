// A walk through the assembled window as a user takes it: every section, dialog,
// menu and player state, in the light and the dark theme, clicked and typed
// through the window's own event delivery. At each stop the generic checks of
// UiAudit run over the whole item tree, and a screenshot goes to the gallery in
// the build folder. The run on the software scene graph is a second test entry.
#include "app/app_services.h"
#include "app/graphics_backend.h"
#include "app/playback_orchestrator.h"
#include "app/theme.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "player/media_engine.h"
#include "support/loopback_http_server.h"
#include "support/pseudo_translation.h"
#include "support/run_program.h"
#include "support/test_app_services.h"
#include "support/ui_audit.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// A text of the program as it is shown: in the pseudo-translation on the run that
// shows it.
QString shown(const QString& english) {
    return PseudoTranslation::shown(english);
}

enum class Look { light, dark };

class UiAuditWalk : public ::testing::TestWithParam<Look> {
protected:
    static void SetUpTestSuite() {
        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));
        PseudoTranslation::installForUserLanguage();
    }

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        const QString ready = _startupMarks.filePath("ready");
        _windowManager.start("openbox", {"--sm-disable", "--startup", "touch '" + ready + "'"});
        ASSERT_TRUE(_windowManager.waitForStarted()) << "openbox is missing (scripts/bootstrap installs it)";
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(ready); })) << "the window manager never came up";

        // A small library on the one drive the scanner sees.
        const QDir drive(_services.driveDir());
        const QList<std::pair<QString, QString>> clips{{"h264_6s.mp4", "Beach Day.mp4"},
                                                       {"long_60s.mp4", "Long Walk Through The Old Town.mp4"},
                                                       {"long_tracks.mkv", "Two Tracks.mkv"},
                                                       {"halves.mp4", "Halves.mp4"},
                                                       {"damaged.mp4", "Broken.mp4"}};
        for (const auto& [from, to] : clips)
            ASSERT_TRUE(QFile::copy(Media + "/" + from, drive.filePath(to))) << to.toStdString();
        // Enough for the grid to scroll.
        for (int episode = 1; episode <= 8; ++episode)
            ASSERT_TRUE(QFile::copy(Media + "/h264_6s.mp4",
                                    drive.filePath(QString("Vacation Episode %1.mp4").arg(episode))));

        _http.route("GET", "/clip.ts", {.body = [] {
                        QFile file(Media + "/long_60s.ts");
                        file.open(QIODevice::ReadOnly);
                        return file.readAll();
                    }()});

        _services.engineOptions = {{"ao", "null"}};
        _warnings = std::make_unique<QmlWarningCollector>(&_engine);
        _app = std::make_unique<VideoPlayerApp>(QStringList{});
        // The views draw with the process's theme: the root must steer that one.
        AppServices services = _services.services();
        services.theme = Theme::instance();
        _window = _app->run(_engine, services);
        ASSERT_TRUE(_window);
        _window->setGeometry(0, 0, 1280, 800);
        _window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(_window, 20000));
        _window->requestActivate();
        _state = _app->state();
        _state->settings()->changeThemeMode(GetParam() == Look::dark ? 2 : 1);
        const bool software = qgetenv("QT_QUICK_BACKEND") == "software";
        _audit = std::make_unique<UiAudit>(
            _window, *_warnings, QStringLiteral(CORVANEL_TEST_GALLERY),
            QString(software ? "software-" : "opengl-") + (PseudoTranslation::active() ? "en_XA-" : "") +
                (GetParam() == Look::dark ? "dark-" : "light-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-");
        if (PseudoTranslation::active()) {
            // What the walk brings in is data, shown as it is: the files, their names
            // and kinds, the folder, the link and the playlist it makes.
            // The tracks are named in the media files (tests/fixtures/make_media.sh).
            QStringList data{_services.driveDir(),
                             _http.url("/clip.ts").toString(),
                             "clip.ts",
                             "Evening",
                             "Other Language.srt",
                             "English",
                             "French",
                             "Subs",
                             "Full",
                             "eng",
                             "fre",
                             "spa"};
            for (const QString& file : drive.entryList(QDir::Files)) {
                const QString kind = QFileInfo(file).suffix();
                data << file << QFileInfo(file).completeBaseName() << kind << kind.toUpper();
            }
            _audit->expectTranslated(data);
        }
    }

    void TearDown() override {
        if (_audit)
            std::printf(
                "[ UI audit ] %d stops, %d controls, %d pop-ups, %d shown texts' translations checked\n",
                _audit->stops(), _audit->controls(), _audit->popups(), _audit->translations());
        _audit.reset();
        _windowManager.terminate();
        _windowManager.waitForFinished(5000);
    }

    QQuickItem* root() const { return UiAudit::rootItem(_window); }

    // The visible item of that name, or null.
    QQuickItem* item(const QString& name) const {
        for (QQuickItem* found : findItems(root(), name))
            if (found->isVisible())
                return found;
        return nullptr;
    }

    QPoint centreOf(QQuickItem* target) const {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }

    // Moves the pointer there and clicks, as a person does.
    void click(const QString& name) {
        QQuickItem* target = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (target = item(name)) != nullptr; }, 5000)) << name.toStdString();
        reveal(target);
        hover(target);
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(target));
        settle();
    }

    void hover(QQuickItem* target) {
        QTest::mouseMove(_window, centreOf(target));
        QTest::qWait(50);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(_window, Qt::Key(k), modifiers);
        settle(150);
    }

    // Types `text` key by key into what has the focus.
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(_window, c.toLatin1());
        settle(150);
    }

    // Transitions and fades end.
    void settle(int ms = 450) { QTest::qWait(ms); }

    // One stop of the walk: every generic check over what the window shows now.
    void stop(const QString& name) {
        settle();
        const AuditReport report = _audit->check(name);
        for (const QString& fault : report.faults)
            ADD_FAILURE() << fault.toStdString();
    }

    // The library card showing `title`, once the scan has listed it.
    QQuickItem* card(const QString& title) {
        QQuickItem* found = nullptr;
        waitUntil(
            [&] {
                for (QQuickItem* c : findItems(root(), "libraryVideoCard"))
                    if (c->isVisible() && c->property("displayName").toString() == title)
                        found = c;
                return found != nullptr;
            },
            20000);
        if (!found) {
            QStringList shown;
            for (QQuickItem* c : findItems(root(), "libraryVideoCard"))
                shown << c->property("displayName").toString() + (c->isVisible() ? "" : " (hidden)");
            ADD_FAILURE() << "no card " << title.toStdString()
                          << "; shown: " << shown.join(", ").toStdString();
        }
        return found;
    }

    // Scrolls every view around `target` until it is in sight, as the wheel would.
    void reveal(QQuickItem* target) {
        for (QQuickItem* up = target->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            const QRectF inView = target->mapRectToItem(up, QRectF(0, 0, target->width(), target->height()));
            const qreal contentY = up->property("contentY").toDouble();
            const qreal maxY = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
            if (inView.bottom() > up->height())
                up->setProperty("contentY", std::min(maxY, contentY + inView.bottom() - up->height() + 16));
            else if (inView.top() < 0)
                up->setProperty("contentY", std::max(0.0, contentY + inView.top() - 16));
        }
        settle(100);
    }

    void clickItem(QQuickItem* target) {
        ASSERT_TRUE(target);
        reveal(target);
        hover(target);
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(target));
        settle();
    }

    MediaEngine* player() const { return _state->playback()->player(); }
    bool playingPast(double seconds) const {
        return player() && player()->playing() && player()->position() > seconds;
    }

    // The pointer moves over the picture, which shows the controls.
    void wakeControls() {
        QQuickItem* video = item("videoPointerArea");
        ASSERT_TRUE(video);
        const QPoint centre = centreOf(video);
        QTest::mouseMove(_window, centre - QPoint(40, 40));
        QTest::mouseMove(_window, centre - QPoint(20, 60));
        settle();
    }

    // Plays the library card `title` from Home and closes the first-play sheet.
    void playFromLibrary(const QString& title) {
        click("tab_0");
        QQuickItem* target = card(title);
        ASSERT_TRUE(target) << title.toStdString();
        clickItem(target);
        if (waitUntil([&] { return item("playerLoadingView") != nullptr; }, 300))
            stop("player loading");
        ASSERT_TRUE(waitUntil([&] { return playingPast(0.2); })) << title.toStdString() << " never played";
        closeShortcutsSheet(true);
    }

    // The first player screen opens the keyboard shortcuts sheet a moment after it
    // shows; a click while it is open lands on the sheet.
    void closeShortcutsSheet(bool asStop = false) {
        if (waitUntil([&] { return item("gotItButton") != nullptr; }, 1500)) {
            if (asStop)
                stop("keyboard shortcuts sheet");
            click("gotItButton");
        }
    }

    QString textOf(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }

    QTemporaryDir _startupMarks;
    QProcess _windowManager;
    TestAppServices _services;
    LoopbackHttpServer _http;
    std::unique_ptr<QmlWarningCollector> _warnings;
    std::unique_ptr<VideoPlayerApp> _app; // outlives the views bound to it
    QQmlApplicationEngine _engine;
    QQuickWindow* _window = nullptr;
    VideoPlayerAppState* _state = nullptr;
    std::unique_ptr<UiAudit> _audit;
};

} // namespace

TEST_P(UiAuditWalk, HomeAndTheLinkBox) {
    ASSERT_TRUE(waitUntil([&] { return findItems(root(), "libraryVideoCard").size() >= 6; }, 20000))
        << "the library never listed the drive's videos";
    stop("home library");

    click("sectionTab1");
    stop("home online");
    click("urlField");
    type("hello");
    settle();
    EXPECT_EQ(textOf("urlStatus"), shown("Invalid URL \u2014 please enter a supported video link"));
    EXPECT_FALSE(item("playUrlButton") && item("playUrlButton")->isEnabled());
    stop("home online invalid link");

    key(Qt::Key_A, Qt::ControlModifier);
    type(_http.url("/clip.ts").toString());
    settle();
    ASSERT_TRUE(item("playUrlButton"));
    EXPECT_TRUE(item("playUrlButton")->isEnabled()) << "a direct link does not enable Play";
    stop("home online direct link");
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        MediaEngine* player = _state->playback()->player();
        return player && player->playing() && player->position() > 0.3;
    })) << "Enter did not play the link";
    stop("player playing a link");
}

// Tab moves through the screen's controls, and each one it reaches shows that
// it has the keyboard: the pixels around it change when it takes the focus.
TEST_P(UiAuditWalk, EveryTabStopShowsTheFocus) {
    ASSERT_TRUE(card("Beach Day"));
    settle(1000);
    QList<QQuickItem*> seen;
    for (int press = 0; press < 40; ++press) {
        QImage before = _window->grabWindow();
        QTest::keyClick(_window, Qt::Key_Tab);
        settle(300);
        QQuickItem* focused = _window->activeFocusItem();
        if (!focused || seen.contains(focused))
            break;
        seen.append(focused);
        const QRect area =
            focused->mapRectToScene(QRectF(-4, -4, focused->width() + 8, focused->height() + 8))
                .toAlignedRect()
                .intersected(QRect(QPoint(0, 0), _window->size()));
        const QImage after = _window->grabWindow();
        EXPECT_NE(before.copy(area), after.copy(area))
            << "Tab stop " << press + 1 << " (" << focused->metaObject()->className() << " "
            << focused->objectName().toStdString() << ") shows no focus";
    }
    EXPECT_GT(seen.size(), 5) << "Tab reaches hardly any control";
    stop("after tabbing through home");
}

TEST_P(UiAuditWalk, EverySection) {
    for (int section : {1, 2, 3, 4, 5, 6, 0}) {
        click(QString("tab_%1").arg(section));
        stop(QString("section %1").arg(section));
    }
}

TEST_P(UiAuditWalk, PlayerStatesMenusAndViews) {
    playFromLibrary("Two Tracks");
    stop("player playing");
    wakeControls();
    stop("player controls");
    // The subtitles keep their own look and stand above the bar while it shows.
    EXPECT_EQ(player()->mpvProperty("sub-font-size").toDouble(), 32);
    EXPECT_EQ(player()->mpvProperty("sub-back-color"), "#AA000000");
    EXPECT_LT(player()->mpvProperty("sub-pos").toInt(), 90) << "the subtitles stay on the control bar";

    // The narrowest window still shows every control it keeps whole.
    _window->resize(_window->minimumWidth(), _window->height());
    ASSERT_TRUE(waitUntil([&] { return _window->width() == _window->minimumWidth(); }));
    wakeControls();
    stop("player controls in the narrowest window");
    click("playerMoreButton");
    stop("player overflow menu");
    // A folded chip's choices still reach the picture.
    click("playerZoomChipEntry");
    QQuickItem* twice = nullptr;
    for (QQuickItem* entry : findItems(root(), "optionEntry"))
        if (entry->isVisible() && entry->property("value").toDouble() == 2.0)
            twice = entry;
    ASSERT_TRUE(twice) << "the folded zoom chip's entry opened no choices";
    hover(twice);
    stop("player folded choices");
    clickItem(twice);
    EXPECT_EQ(player()->mpvProperty("video-zoom").toDouble(), 1.0) << "2x is 2^1";
    _state->playback()->session()->tuning().setZoom(1.0);
    _window->resize(1280, _window->height());
    ASSERT_TRUE(waitUntil([&] { return _window->width() == 1280; }));
    wakeControls();

    // The bar stays while the pointer rests on it.
    click("playerPlayButton");
    ASSERT_TRUE(waitUntil([&] { return player() && !player()->playing(); }));
    click("playerPlayButton");
    QTest::qWait(4500);
    ASSERT_TRUE(item("playerOverlay")) << "the control bar faded under the resting pointer";
    EXPECT_DOUBLE_EQ(item("playerOverlay")->opacity(), 1.0);
    stop("player controls under the pointer");

    click("playerPlayButton");
    ASSERT_TRUE(waitUntil([&] { return player() && !player()->playing(); }));
    stop("player paused");

    // Sliding out the volume leaves the other buttons where they were.
    const double speedChipX = centreOf(item("playerSpeedChip")).x();
    hover(item("playerMuteButton"));
    settle();
    stop("player volume slider");
    EXPECT_EQ(centreOf(item("playerSpeedChip")).x(), speedChipX)
        << "the volume slider pushed the chips aside";

    click("playerSubtitleSelector");
    stop("subtitle menu");
    ASSERT_TRUE(item("loadExternalSubtitle"));
    for (QQuickItem* entry : findItems(root(), "trackEntry")) {
        if (entry->isVisible()) {
            EXPECT_LT(entry->mapToScene({0, 0}).y(), item("loadExternalSubtitle")->mapToScene({0, 0}).y())
                << "a track is listed below the menu's own entries";
        }
    }
    // A track chosen, the menu opened again ticks that one.
    {
        QQuickItem* spanish = nullptr;
        for (QQuickItem* entry : findItems(root(), "trackEntry"))
            if (entry->isVisible() && entry->property("text").toString() == "spa")
                spanish = entry;
        ASSERT_TRUE(spanish);
        clickItem(spanish);
        wakeControls();
        click("playerSubtitleSelector");
        int ticked = 0;
        for (QQuickItem* entry : findItems(root(), "trackEntry"))
            if (entry->isVisible() && entry->property("chosen").toBool())
                ++ticked;
        EXPECT_EQ(ticked, 1) << "the menu ticks no track after a switch";
        stop("subtitle menu after a switch");
    }
    click("searchOnlineSubtitles");
    stop("subtitle search dialog");
    click("subtitleSearchClose");

    wakeControls();
    click("playerSubtitleSelector");
    click("loadExternalSubtitle");
    settle(800);
    stop("subtitle file picker");
    key(Qt::Key_Escape);

    wakeControls();
    click("playerAudioSelector");
    stop("audio menu");
    key(Qt::Key_Escape);

    key(Qt::Key_F);
    settle(800);
    stop("player full screen");
    key(Qt::Key_Escape);
    settle(800);

    // The floating view over a library section, then the player again.
    click("pipAction");
    click("tab_1");
    ASSERT_TRUE(waitUntil([&] { return item("floatingPip") != nullptr; }));
    hover(item("floatingPip"));
    stop("floating picture-in-picture");
    click("floatingPipRestoreButton");
    stop("player after the floating view");

    // Minimised while it plays, the window becomes the small always-on-top view.
    runProgram("xdotool", {"windowminimize", QString::number(_window->winId())});
    if (waitUntil([&] { return item("windowPipView") != nullptr; }, 10000)) {
        settle(1000);
        hover(item("windowPipView"));
        stop("window picture-in-picture");
        click("windowPipRestoreButton");
        EXPECT_TRUE(waitUntil([&] { return item("windowPipView") == nullptr && item("videoArea"); }, 10000))
            << "the window view did not give the player back";
        settle(1000);
    } else {
        ADD_FAILURE() << "minimising the playing window showed no window view";
    }

    // Back to Home and the same video again: the resume question.
    click("playerPageBackButton");
    playFromLibrary("Long Walk Through The Old Town");
    ASSERT_TRUE(waitUntil([&] { return playingPast(3); }));
    click("tab_0");
    clickItem(card("Two Tracks"));
    if (waitUntil([&] { return item("resumeButton") != nullptr; }, 5000)) {
        stop("resume dialog");
        click("resumeButton");
    }

    // The end of a short video.
    click("tab_0");
    clickItem(card("Beach Day"));
    ASSERT_TRUE(waitUntil([&] { return _state->playback()->player() && !player()->playing(); }, 15000));
    settle(1000);
    stop("player ended");
}

TEST_P(UiAuditWalk, ThePlayerFailing) {
    click("tab_0");
    // A damaged file as the user would paste its address.
    click("sectionTab1");
    click("urlField");
    type(QUrl::fromLocalFile(_services.driveDir() + "/Broken.mp4").toString());
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return item("playerRetryButton") != nullptr; }, 15000))
        << "no error view for a damaged file";
    closeShortcutsSheet();
    stop("player error");
}

TEST_P(UiAuditWalk, DialogsAndMenusOfTheSections) {
    click("tab_0");
    ASSERT_TRUE(card("Beach Day"));
    click("scanAllDrivesButton");
    stop("scan all drives dialog");
    click("scanAllDrivesCancel");

    click("selectButton");
    QQuickItem* beach = card("Beach Day");
    QTest::mouseMove(_window, beach->mapToScene({beach->width() / 2, 60}).toPoint());
    stop("library selection");
    {
        QQuickItem* preview = findItem(beach, "cardPreview");
        ASSERT_TRUE(preview);
        const QColor middle = _window->grabWindow().pixelColor(centreOf(preview));
        const QColor accent = Theme::instance()->colors().accent;
        EXPECT_FALSE(std::abs(middle.red() - accent.red()) < 24 &&
                     std::abs(middle.green() - accent.green()) < 24 &&
                     std::abs(middle.blue() - accent.blue()) < 24)
            << "a card offers to play while a click would select it";
    }
    // The empty circle stands out from a white picture: it is not see-through.
    ASSERT_TRUE(findItem(beach, "selectionMark"));
    EXPECT_GT(findItem(beach, "selectionMark")->property("color").value<QColor>().alphaF(), 0.2);
    click("selectButton");

    click("tab_1");
    click("sortButton");
    stop("favorites sort menu");
    key(Qt::Key_Escape);

    click("tab_4");
    // The shown tab fades out before the other one comes in.
    {
        QQuickItem* local = item("localTab");
        ASSERT_TRUE(local);
        QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(local));
        QTest::qWait(60);
        EXPECT_FALSE(item("createPlaylistButton")) << "the tabs switch without fading out first";
        settle(700);
    }
    click("createPlaylistButton");
    stop("new playlist dialog");
    type("Evening");
    click("createButton");
    stop("playlists with one");

    click("addFolderButton");
    settle(800);
    stop("folder picker");
    key(Qt::Key_Escape);

    click("tab_5");
    stop("settings");
    click("shortcutsTile");
    stop("settings keyboard guide");
    key(Qt::Key_Escape);
}

TEST_P(UiAuditWalk, ThePlayerPanels) {
    const auto infoValue = [&](const QString& label) {
        const QList<QQuickItem*> rows = findItems(root(), "infoRow_" + shown(label));
        return rows.isEmpty() ? std::string("(no row)")
                              : rows.first()->property("value").toString().toStdString();
    };
    const auto snackText = [&] {
        QQuickItem* bar = item("snackBar");
        return bar && !bar->childItems().isEmpty() ? bar->childItems().first()->property("text").toString()
                                                   : QString();
    };

    // A video that fails has no duration yet: the card says so as the seek row would.
    click("tab_0");
    click("sectionTab1");
    click("urlField");
    type(QUrl::fromLocalFile(_services.driveDir() + "/Broken.mp4").toString());
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return item("playerRetryButton") != nullptr; }, 15000));
    closeShortcutsSheet();
    reveal(item("videoInfoPanel"));
    EXPECT_EQ(infoValue("Duration"), "--:--");
    stop("player error info card");

    QFile subtitle(_services.driveDir() + "/Other Language.srt");
    ASSERT_TRUE(subtitle.open(QIODevice::WriteOnly));
    subtitle.write("1\n00:00:00,000 --> 00:00:02,000\nAnother line\n");
    subtitle.close();
    click("tab_0");
    click("sectionTab0");
    playFromLibrary("Long Walk Through The Old Town");
    ASSERT_TRUE(waitUntil([&] { return !textOf("playerDurationText").startsWith("-"); }));
    EXPECT_EQ(infoValue("Duration"), textOf("playerDurationText").toStdString());

    // Turning a label into its longer twin moves no button: the next click lands
    // where the user aims.
    const QStringList actions{"favoriteAction", "watchLaterAction", "addToPlaylistAction",
                              "openLocationAction", "pipAction"};
    QQuickItem* panel = item("actionsPanel");
    ASSERT_TRUE(panel);
    reveal(panel);
    // Where the row lays each button out (the one under the pointer grows a little).
    const auto places = [&] {
        std::vector<std::string> list;
        for (const QString& name : actions) {
            const QQuickItem* button = item(name);
            const QPointF at =
                button ? button->parentItem()->mapToItem(panel, button->position()) : QPointF(-1, -1);
            list.push_back(QString("%1 at %2,%3").arg(name).arg(at.x()).arg(at.y()).toStdString());
        }
        return list;
    };
    const std::vector<std::string> before = places();
    click("favoriteAction");
    ASSERT_TRUE(waitUntil([&] { return textOf("favoriteAction") == shown("Remove Favorite"); }));
    EXPECT_EQ(places(), before) << "the buttons moved when Favorite became Remove Favorite";
    click("watchLaterAction");
    EXPECT_TRUE(waitUntil([&] { return textOf("watchLaterAction") == shown("Remove Watch Later"); }));
    EXPECT_EQ(places(), before) << "the buttons moved when Watch Later became Remove Watch Later";
    stop("player actions turned on");
    click("favoriteAction");
    click("watchLaterAction");
    EXPECT_TRUE(waitUntil([&] {
        return textOf("favoriteAction") == shown("Favorite") &&
               textOf("watchLaterAction") == shown("Watch Later");
    }));

    // No file manager on the bus, and none on the PATH: first an opener that finds
    // no program for folders (as xdg-open answers then), then no opener at all.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qunsetenv("BROWSER");
    QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString noFileManager =
        shown("Could not open file location: %1").arg(shown("no file manager is available"));
    for (const QString& folder : {bin.path(), bin.filePath("empty")}) {
        qputenv("PATH", folder.toLocal8Bit());
        ASSERT_TRUE(waitUntil([&] { return item("snackBar") == nullptr; }, 5000));
        click("openLocationAction");
        EXPECT_TRUE(waitUntil([&] { return snackText() == noFileManager; }, 5000))
            << "with PATH " << folder.toStdString() << " the snack bar shows \"" << snackText().toStdString()
            << "\"";
    }
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
    stop("player open file location without a file manager");

    // The window's own file picker opens in the video's folder.
    wakeControls();
    click("playerSubtitleSelector");
    click("loadExternalSubtitle");
    QObject* picker = nullptr;
    for (QObject* popup : UiAudit::openPopups(_window))
        if (popup->property("currentFolder").isValid())
            picker = popup;
    ASSERT_TRUE(picker) << "no file picker opened";
    EXPECT_EQ(picker->property("currentFolder").toUrl().toString().toStdString(),
              QUrl::fromLocalFile(_services.driveDir()).toString().toStdString());
    const auto listed = [&](QQuickItem* under, const QString& text, const auto& self) -> bool {
        if (under->isVisible() && under->property("text").toString() == text)
            return true;
        for (QQuickItem* child : under->childItems())
            if (self(child, text, self))
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return listed(UiAudit::popupItem(picker), "Other Language.srt", listed); }))
        << "the picker does not list the subtitle beside the video";
    stop("subtitle file picker");
    key(Qt::Key_Escape);
}

// The menu on a video, on a library card, a playlist tile and a history row: a
// right-click opens it, and so does the "More" button reached with Tab and pressed
// with Space. Its favorite entry puts the video into Favorites.
TEST_P(UiAuditWalk, TheMenuOnAVideo) {
    const auto rightClick = [&](QQuickItem* target) {
        ASSERT_TRUE(target);
        reveal(target);
        hover(target);
        QTest::mouseClick(_window, Qt::RightButton, {}, centreOf(target));
        settle();
    };
    // Tab until the control named `name` has the keyboard, then Space presses it.
    const auto pressByKeyboard = [&](const QString& name) {
        for (int press = 0; press < 80; ++press) {
            QQuickItem* focused = _window->activeFocusItem();
            if (focused && focused->objectName() == name)
                break;
            QTest::keyClick(_window, Qt::Key_Tab);
            settle(80);
        }
        QQuickItem* focused = _window->activeFocusItem();
        ASSERT_TRUE(focused && focused->objectName() == name) << "Tab never reaches " << name.toStdString();
        key(Qt::Key_Space);
    };
    const auto menuShown = [&] {
        return waitUntil([&] { return item("videoMenuFavorite") != nullptr; }, 3000);
    };

    click("tab_0");
    rightClick(card("Beach Day"));
    ASSERT_TRUE(menuShown()) << "a right-click on a library card opens no menu";
    EXPECT_EQ(textOf("videoMenuPlay"), shown("Play"));
    EXPECT_EQ(textOf("videoMenuFavorite"), shown("Favorite"));
    EXPECT_TRUE(item("videoMenuAddToPlaylist") && item("videoMenuOpenLocation"));
    stop("video menu on a library card");
    click("videoMenuFavorite");
    click("tab_1");
    // A shown text under `under`.
    const std::function<bool(QQuickItem*, const QString&)> shows = [&](QQuickItem* under,
                                                                       const QString& text) {
        if (under->isVisible() && under->property("text").toString() == text)
            return true;
        for (QQuickItem* child : under->childItems())
            if (child->isVisible() && shows(child, text))
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* grid = item("savedGrid");
        return grid && grid->property("count").toInt() == 1 && shows(grid, "Beach Day");
    })) << "Favorites does not list the video";
    stop("favorites after the menu");

    click("tab_0");
    ASSERT_TRUE(card("Beach Day"));
    pressByKeyboard("cardMoreButton");
    ASSERT_TRUE(menuShown()) << "the library card's More button opens no menu";
    EXPECT_EQ(textOf("videoMenuFavorite"), shown("Remove Favorite"));
    stop("video menu from the keyboard on a library card");
    key(Qt::Key_Escape);

    // A local playlist, filled from the menu.
    click("tab_4");
    click("localTab");
    click("createPlaylistButton");
    type("Evening");
    click("createButton");
    click("tab_0");
    rightClick(card("Beach Day"));
    ASSERT_TRUE(menuShown());
    click("videoMenuAddToPlaylist");
    click("playlistChoice_Evening");
    click("addButton");
    click("tab_4");
    click("localTab");
    click("playlistCard_Evening");
    ASSERT_TRUE(waitUntil([&] { return item("playlistVideoTile_0") != nullptr; }, 5000))
        << "the menu's Add to Playlist did not fill the playlist";
    rightClick(item("playlistVideoTile_0"));
    ASSERT_TRUE(menuShown()) << "a right-click on a playlist tile opens no menu";
    EXPECT_TRUE(item("removeItem")) << "the tile's own entries are gone";
    stop("video menu on a playlist tile");
    key(Qt::Key_Escape);
    pressByKeyboard("moreButton");
    ASSERT_TRUE(menuShown()) << "the playlist tile's More button opens no menu";
    stop("video menu from the keyboard on a playlist tile");
    key(Qt::Key_Escape);

    // A history row, once the video has played.
    playFromLibrary("Beach Day");
    click("playerPageBackButton");
    click("tab_2");
    QQuickItem* rows = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (rows = item("historyRows")) && rows->property("count").toInt() > 0; }));
    QQuickItem* firstMore = item("historyMoreButton");
    ASSERT_TRUE(firstMore);
    // Beside the row's "More" button, on the row itself.
    QTest::mouseClick(_window, Qt::RightButton, {}, centreOf(firstMore) - QPoint(120, 0));
    settle();
    ASSERT_TRUE(menuShown()) << "a right-click on a history row opens no menu";
    stop("video menu on a history row");
    key(Qt::Key_Escape);
    pressByKeyboard("historyMoreButton");
    ASSERT_TRUE(menuShown()) << "the history row's More button opens no menu";
    EXPECT_EQ(textOf("videoMenuFavorite"), shown("Remove Favorite"));
    stop("video menu from the keyboard on a history row");
    key(Qt::Key_Escape);

    // A click on the row itself plays it again, or first asks where from.
    QTest::mouseClick(_window, Qt::LeftButton, {}, centreOf(firstMore) - QPoint(120, 0));
    EXPECT_TRUE(waitUntil([&] { return item("resumeButton") != nullptr || playingPast(0.1); }, 5000))
        << "a click on a history row does nothing";
}

INSTANTIATE_TEST_SUITE_P(Looks, UiAuditWalk, ::testing::Values(Look::light, Look::dark),
                         [](const auto& info) { return info.param == Look::dark ? "dark" : "light"; });
