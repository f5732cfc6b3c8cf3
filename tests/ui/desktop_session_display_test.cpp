// The real program in a desktop session of its own (the display tests run under
// dbus-run-session): driven by playerctl over MPRIS (the queue's loop and shuffle
// too), handed files by a second start (under openbox: keeping the window
// maximised or full screen), keeping the screen on while it plays, and opening
// where it was closed.
#include "support/qt_printers.h"
#include "support/run_program.h"
#include "support/wait_until.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <xcb/xcb.h>

namespace {

// The path has to be absolute, because start() runs the program inside the temporary home, where a
// relative one would not resolve.
const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
// The last part of this bus name is what playerctl takes as the player's name, so it has to agree
// with the option in playerctl() below.
const QString MprisName = "org.mpris.MediaPlayer2.corvanel";
const QString MprisPath = "/org/mpris/MediaPlayer2";
const QString PlayerInterface = "org.mpris.MediaPlayer2.Player";

// The desktop's screen saver as far as the program uses it: it hands out cookies
// and records which are still held.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Cookies handed out and not yet given back. One entry means that the screen is being kept on,
    // an empty list that it may blank.
    QList<uint> held;
    int inhibits = 0;
    int releases = 0;

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    Q_SCRIPTABLE uint Inhibit(const QString&, const QString&) {
        ++inhibits;
        // The counter is raised before use: the first cookie is 1, and 0 is not the first one
        // handed out.
        held.append(++_next);
        return _next;
    }
    // An unknown cookie leaves the list as it is but still counts as a release, so a surplus call
    // shows up when the two counters are compared.
    Q_SCRIPTABLE void UnInhibit(uint cookie) {
        ++releases;
        held.removeAll(cookie);
    }
    // NOLINTEND(readability-identifier-naming)

private:
    uint _next = 0;
};

// The player properties the program announced with PropertiesChanged, in order.
class ChangeRecorder : public QObject {
    Q_OBJECT

public:
    QList<QVariantMap> changes;

public slots:
    void record(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == "org.mpris.MediaPlayer2.Player")
            changes.append(changed);
    }
};

// The continue-watching positions stored in a library file, in seconds.
QList<int> storedPositions(const QString& databasePath) {
    // Stays empty when the file cannot be opened or has no such table, which a caller expecting
    // one row sees as a wrong size.
    QList<int> positions;
    sqlite3* db = nullptr;
    // Write access lets SQLite recover a journal or write-ahead log left by a killed program.
    // Without the create flag, a missing file is an error instead of becoming a new, empty
    // database.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT position_seconds FROM continue_watching", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                positions.append(sqlite3_column_int(statement, 0));
        }
        // The statement is still null if preparing it failed; finalizing null does nothing.
        sqlite3_finalize(statement);
    }
    // Also needed after a failed open, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return positions;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                    &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asks the window manager to add one or two states to `window`, as its title bar's
// maximise button or a pager does: a _NET_WM_STATE message to the root window.
void addWindowStates(const QString& window, const char* first, const char* second = nullptr) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = 1; // add
    event.data.data32[1] = atom(c, first);
    event.data.data32[2] = second ? atom(c, second) : xcb_atom_t(XCB_ATOM_NONE);
    event.data.data32[3] = 2; // from a pager or the user
    xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

QString netWmState(const QString& window) {
    return runProgram("xprop", {"-id", window, "_NET_WM_STATE"});
}

bool maximized(const QString& window) {
    const QString state = netWmState(window);
    return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

QString playerctl(const QStringList& args) {
    return runProgram("playerctl", QStringList{"--player=corvanel"} + args, 5000);
}

class DesktopSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        screenSaver = new FakeScreenSaver;
        // The object goes up before the name, so a client that sees the service can already call
        // it. The teardown goes the other way round and deletes the object last.
        ASSERT_TRUE(QDBusConnection::sessionBus().registerObject("/org/freedesktop/ScreenSaver", screenSaver,
                                                                 QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(QDBusConnection::sessionBus().registerService("org.freedesktop.ScreenSaver"));
    }
    static void TearDownTestSuite() {
        QDBusConnection::sessionBus().unregisterService("org.freedesktop.ScreenSaver");
        QDBusConnection::sessionBus().unregisterObject("/org/freedesktop/ScreenSaver");
        delete screenSaver;
    }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        // The XDG folders are set as well as HOME, because values inherited from the caller would
        // take precedence and lead the program to the real user's files.
        env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        // A platform forced on the test process, such as offscreen, would otherwise be inherited
        // and no window would appear on the display.
        env.remove("QT_QPA_PLATFORM");
        // The keyboard guide of the first play would take the focus.
        QDir().mkpath(home.path() + "/.config/corvanel");
        // Opening a file for writing does not create its folder, hence the mkpath just before.
        writeSettings(R"({"shortcutsIntroSeen": true})");
    }

    void TearDown() override {
        if (program) {
            program->terminate();
            if (!program->waitForFinished(5000))
                program->kill();
        }
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.terminate();
            windowManager.waitForFinished(5000);
        }
    }

    // Openbox, for the tests of the window's states. A window mapped before its
    // start-up is done can stay unmapped: the command it runs once started says
    // when it is ready.
    void startWindowManager() {
        const QString ready = home.filePath("openbox-ready");
        windowManager.start("openbox", {"--sm-disable", "--startup", "touch '" + ready + "'"});
        ASSERT_TRUE(windowManager.waitForStarted()) << "openbox is missing (scripts/bootstrap installs it)";
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(ready); })) << "the window manager never came up";
    }

    // A second start handing `file` over, from the media folder.
    void handOver(const QString& file) {
        QProcess second;
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(Media);
        second.start(CORVANEL_EXECUTABLE, {file});
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitCode(), 0);
    }

    // Replaces the whole file, as WriteOnly truncates it. Call it while no program is running, so
    // that a running one can neither miss the change nor write over it.
    void writeSettings(const QByteArray& content) {
        QFile settings(settingsPath());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(content);
    }
    QString settingsPath() const { return home.path() + "/.config/corvanel/settings.json"; }

    // Starts the program with `args` and waits until it offers its MPRIS player.
    void start(const QStringList& args) {
        // For a second start in one test, call quit() first: the wait below looks only for the bus
        // name, and a program still holding it would end that wait at once.
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        // Away from any development tree, whose own library folder would be used.
        program->setWorkingDirectory(home.path());
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(CORVANEL_EXECUTABLE, args);
        ASSERT_TRUE(program->waitForStarted());
        ASSERT_TRUE(waitUntil(
            [] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(MprisName); }, 20000))
            << "the program never offered its player";
    }

    // Ends the program as the desktop's Quit does (closing its window).
    void quit() {
        const QDBusMessage call =
            QDBusMessage::createMethodCall(MprisName, MprisPath, "org.mpris.MediaPlayer2", "Quit");
        // The reply is not looked at, since the program may be gone before it answers. What counts
        // is that the process ends in time with exit code 0.
        QDBusConnection::sessionBus().call(call);
        ASSERT_TRUE(program->waitForFinished(10000));
        EXPECT_EQ(program->exitCode(), 0);
        // Tells TearDown that there is nothing left to stop.
        program.reset();
    }

    // Each poll runs playerctl anew, so a player that does not answer yet simply counts as a
    // mismatch until the time is up.
    bool waitForStatus(const QString& status) {
        return waitUntil([&] { return playerctl({"status"}) == status; }, 15000);
    }
    bool waitForTitle(const QString& title) {
        return waitUntil([&] { return playerctl({"metadata", "xesam:title"}) == title; }, 15000);
    }

    // Calls the bus directly, to send arguments that playerctl would not let through. A call
    // without an answer within five seconds also comes back as an ErrorMessage.
    QDBusMessage callPlayer(const QString& method, const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(MprisName, MprisPath, PlayerInterface, method);
        call.setArguments(args);
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    }

    // The anchored pattern matches only a window titled exactly so, and --sync waits for one to
    // appear. If several match, the first line of the output is taken.
    QString windowId() {
        return runProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Corvanel$"})
            .section('\n', 0, 0);
    }

    static inline FakeScreenSaver* screenSaver = nullptr;
    QTemporaryDir home;
    QProcessEnvironment env;
    std::unique_ptr<QProcess> program;
    QProcess windowManager;
};

TEST_F(DesktopSession, PlayerctlReadsAndDrivesThePlayer) {
    start({Media + "/long_60s.mp4", Media + "/h264_6s.mp4"});
    EXPECT_TRUE(playerctl({"--list-all"}).split('\n').contains("corvanel"));
    ASSERT_TRUE(waitForStatus("Playing"));
    ASSERT_TRUE(waitForTitle("long_60s"));
    // The length is in microseconds: a 60-second video gives about 60'000'000, and the limit
    // stands for 59 seconds.
    EXPECT_TRUE(waitUntil([&] { return playerctl({"metadata", "mpris:length"}).toLongLong() > 59'000'000; }));
    EXPECT_EQ(playerctl({"metadata", "xesam:url"}), QUrl::fromLocalFile(Media + "/long_60s.mp4").toString());
    // Playing in view keeps the screen on; a pause lets it go.
    EXPECT_TRUE(waitUntil([] { return screenSaver->held.size() == 1; }));

    playerctl({"pause"});
    ASSERT_TRUE(waitForStatus("Paused"));
    EXPECT_TRUE(waitUntil([] { return screenSaver->held.isEmpty(); }));
    playerctl({"play"});
    ASSERT_TRUE(waitForStatus("Playing"));
    EXPECT_TRUE(waitUntil([] { return screenSaver->held.size() == 1; }));

    playerctl({"position", "30"});
    // The lower bound leaves room for a seek landing slightly early, the upper one for the
    // playback that goes on while playerctl is being run.
    EXPECT_TRUE(waitUntil([&] {
        const double at = playerctl({"position"}).toDouble();
        return at >= 29.5 && at < 40;
    })) << playerctl({"position"}).toStdString();

    playerctl({"next"});
    EXPECT_TRUE(waitForTitle("h264_6s"));
    EXPECT_TRUE(waitForStatus("Playing"));
    // The end of the queue lets the screen blank again.
    EXPECT_TRUE(waitUntil([] { return screenSaver->held.isEmpty(); }, 20000));
    // By now the screen was held at least twice, before the pause and after it, and each hold must
    // have been matched by exactly one release.
    EXPECT_EQ(screenSaver->inhibits, screenSaver->releases);
}

TEST_F(DesktopSession, StopRewindsAndMetadataNamesTheFileAndItsPicture) {
    // A name with characters a URL must encode.
    const QString path = home.path() + "/a clip #1.mp4";
    ASSERT_TRUE(QFile::copy(Media + "/long_60s.mp4", path));
    start({path});
    ASSERT_TRUE(waitForStatus("Playing"));
    ASSERT_TRUE(waitForTitle("a clip #1"));
    const QString url = playerctl({"metadata", "xesam:url"});
    EXPECT_EQ(url, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(url.contains("a%20clip%20%231.mp4")) << url.toStdString();
    // The picture is the thumbnail the library keeps for the file.
    QString art;
    EXPECT_TRUE(waitUntil([&] { return !(art = playerctl({"metadata", "mpris:artUrl"})).isEmpty(); }, 15000));
    EXPECT_TRUE(art.startsWith("file:///")) << art.toStdString();
    EXPECT_TRUE(art.contains("video_thumbnails")) << art.toStdString();
    EXPECT_TRUE(QFileInfo(QUrl(art).toLocalFile()).isFile()) << art.toStdString();

    playerctl({"position", "20"});
    ASSERT_TRUE(waitUntil([&] { return playerctl({"position"}).toDouble() >= 19.5; }));
    playerctl({"stop"});
    ASSERT_TRUE(waitForStatus("Stopped"));
    const QDBusMessage canPlay = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(MprisName, MprisPath, "org.freedesktop.DBus.Properties", "Get")
        << PlayerInterface << QString("CanPlay"));
    ASSERT_EQ(canPlay.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(canPlay.arguments().value(0).value<QDBusVariant>().variant().toBool());
    // Play after Stop starts the video again from its beginning.
    playerctl({"play"});
    EXPECT_TRUE(waitForStatus("Playing"));
    const double at = playerctl({"position"}).toDouble();
    EXPECT_LT(at, 5.0);
}

TEST_F(DesktopSession, MalformedCallsAreAnsweredAndThePlayerGoesOn) {
    start({Media + "/long_60s.mp4"});
    ASSERT_TRUE(waitForStatus("Playing"));
    // Wrong argument kinds: the bus's own error.
    EXPECT_EQ(callPlayer("Seek", {QString("ten")}).type(), QDBusMessage::ErrorMessage);
    // A track id that is not current, a position past the end: ignored.
    EXPECT_EQ(callPlayer("SetPosition", {QVariant::fromValue(QDBusObjectPath("/org/corvanel/Track/999")),
                                         qlonglong(20'000'000)})
                  .type(),
              QDBusMessage::ReplyMessage);
    // An hour forward, in microseconds, within a 60-second video.
    EXPECT_EQ(callPlayer("Seek", {qlonglong(3'600'000'000)}).type(), QDBusMessage::ReplyMessage);
    // Only a few seconds have been played, so 15 also tells apart a wrongly accepted SetPosition,
    // which would have moved to 20 seconds.
    EXPECT_LT(playerctl({"position"}).toDouble(), 15.0);
    // Something that is not a video, or a link the rules refuse: an error reply.
    QFile text(home.path() + "/notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a video");
    text.close();
    // Three different refusals: a local file of the wrong kind, a scheme that is not accepted, and
    // a web page that names no video.
    for (const QString& uri : {QUrl::fromLocalFile(text.fileName()).toString(),
                               QString("ftp://example.com/a.mp4"), QString("https://www.youtube.com/")}) {
        const QDBusMessage answer = callPlayer("OpenUri", {uri});
        EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << uri.toStdString();
    }
    ASSERT_TRUE(waitForTitle("long_60s")) << playerctl({"metadata"}).toStdString();
    EXPECT_EQ(playerctl({"status"}), "Playing");

    // A video through OpenUri plays.
    EXPECT_EQ(callPlayer("OpenUri", {QUrl::fromLocalFile(Media + "/h264_6s.mp4").toString()}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitForTitle("h264_6s"));
}

TEST_F(DesktopSession, ASecondStartHandsItsFileToTheFirst) {
    start({Media + "/long_60s.mp4"});
    ASSERT_TRUE(waitForTitle("long_60s"));
    const qint64 firstPid = program->processId();

    // Started from the media folder with a relative name, as a shell would.
    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(Media);
    // The name is relative to the second process's folder, while the first one runs in the
    // temporary home. It can play the file only if the name was made absolute before being handed
    // over, which the url below confirms.
    second.start(CORVANEL_EXECUTABLE, {"h264_6s.mp4"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(waitForTitle("h264_6s"));
    EXPECT_EQ(playerctl({"metadata", "xesam:url"}), QUrl::fromLocalFile(Media + "/h264_6s.mp4").toString());
    EXPECT_EQ(program->state(), QProcess::Running);
    // The same process id shows that the first program took the file itself and was not replaced.
    EXPECT_EQ(program->processId(), firstPid);
}

// A file handed to a maximised window brings it to the front as it was: maximised,
// also out of the taskbar (minimised), and in the player's full screen.
TEST_F(DesktopSession, AHandedOverFileKeepsTheWindowMaximizedOrFullScreen) {
    startWindowManager();
    // Nothing plays yet: minimising would otherwise turn the window into the
    // small picture-in-picture one.
    start({});
    const QString window = windowId();
    ASSERT_FALSE(window.isEmpty());
    addWindowStates(window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    ASSERT_TRUE(waitUntil([&] { return maximized(window); })) << netWmState(window).toStdString();
    runProgram("xdotool", {"windowminimize", "--sync", window});
    ASSERT_TRUE(waitUntil([&] { return netWmState(window).contains("_NET_WM_STATE_HIDDEN"); }))
        << netWmState(window).toStdString();

    handOver("long_60s.mp4");
    ASSERT_TRUE(waitForTitle("long_60s"));
    EXPECT_TRUE(waitUntil([&] { return !netWmState(window).contains("_NET_WM_STATE_HIDDEN"); }))
        << "the window did not come back";
    EXPECT_TRUE(waitUntil([&] { return runProgram("xdotool", {"getactivewindow"}) == window; }));
    // Time for a change of state to reach the window manager.
    QTest::qWait(500);
    EXPECT_TRUE(maximized(window)) << netWmState(window).toStdString();

    // Maximised in front, while a video plays.
    handOver("h264_6s.mp4");
    ASSERT_TRUE(waitForTitle("h264_6s"));
    QTest::qWait(500);
    EXPECT_TRUE(maximized(window)) << netWmState(window).toStdString();

    // The player's own full screen.
    runProgram("xdotool", {"windowactivate", "--sync", window});
    runProgram("xdotool", {"key", "f"});
    ASSERT_TRUE(waitUntil([&] { return netWmState(window).contains("_NET_WM_STATE_FULLSCREEN"); }))
        << netWmState(window).toStdString();
    handOver("long_60s.mp4");
    ASSERT_TRUE(waitForTitle("long_60s"));
    QTest::qWait(500);
    EXPECT_TRUE(netWmState(window).contains("_NET_WM_STATE_FULLSCREEN")) << netWmState(window).toStdString();
}

TEST_F(DesktopSession, NamesThatBeginWithADashPlayWhenGivenAfterTheEndOfOptions) {
    // Relative to the program's working directory, which start() sets to home.
    ASSERT_TRUE(QFile::copy(Media + "/long_60s.mp4", home.path() + "/-first.mp4"));
    ASSERT_TRUE(QFile::copy(Media + "/h264_6s.mp4", home.path() + "/--second.mp4"));
    start({"--", "-first.mp4"});
    ASSERT_TRUE(waitForTitle("-first")) << playerctl({"metadata"}).toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(home.path());
    second.start(CORVANEL_EXECUTABLE, {"--", "--second.mp4"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitForTitle("--second"));
    EXPECT_EQ(playerctl({"metadata", "xesam:url"}),
              QUrl::fromLocalFile(home.path() + "/--second.mp4").toString());
}

TEST_F(DesktopSession, TheWindowOpensWhereItWasClosed) {
    start({});
    QString window = windowId();
    ASSERT_FALSE(window.isEmpty());
    runProgram("xdotool", {"windowsize", "--sync", window, "900", "600"});
    runProgram("xdotool", {"windowmove", "--sync", window, "130", "90"});
    // Saved once the moves have settled, while the window is still open.
    QByteArray saved;
    // Reads the file afresh on each call and leaves its raw bytes in `saved`. A file that is
    // missing or half written gives an empty object, whose x reads as 0, so polling just goes on.
    const auto savedPlace = [&] {
        QFile file(settingsPath());
        saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return QJsonDocument::fromJson(saved).object().value("windowGeometry").toObject();
    };
    EXPECT_TRUE(waitUntil([&] { return savedPlace().value("x").toInt() == 130; }, 10000)) << saved.data();
    quit();

    // The place comes after the settings' own keys.
    EXPECT_GT(saved.indexOf("\"windowGeometry\""), saved.indexOf("\"openSubtitlesApiKeyEnc\""))
        << saved.data();
    // Read again after quitting, so that what closing the window wrote is checked too. This also
    // refreshes `saved`, from which the settings for the last start are built.
    const QJsonObject geometry = savedPlace();
    EXPECT_EQ(geometry.value("y").toInt(), 90);
    EXPECT_EQ(geometry.value("width").toInt(), 900);
    EXPECT_EQ(geometry.value("height").toInt(), 600);
    EXPECT_FALSE(geometry.value("maximized").toBool());

    start({});
    window = windowId();
    ASSERT_FALSE(window.isEmpty());
    const QString shape = runProgram("xdotool", {"getwindowgeometry", window});
    EXPECT_TRUE(shape.contains("Geometry: 900x600")) << shape.toStdString();
    EXPECT_TRUE(shape.contains("Position: 130,90")) << shape.toStdString();
    quit();

    // A place on no screen of this display falls back to the default.
    QJsonObject settings = QJsonDocument::fromJson(saved).object();
    // Replaces the stored place and keeps the other settings as the program wrote them.
    settings.insert(
        "windowGeometry",
        QJsonObject{{"x", 9000}, {"y", 9000}, {"width", 900}, {"height", 600}, {"maximized", false}});
    writeSettings(QJsonDocument(settings).toJson());
    start({});
    window = windowId();
    ASSERT_FALSE(window.isEmpty());
    const QString fallback = runProgram("xdotool", {"getwindowgeometry", window});
    const QRegularExpressionMatch at = QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(fallback);
    ASSERT_TRUE(at.hasMatch()) << fallback.toStdString();
    // The default place itself is not pinned down; the saved 9000 would fail both limits.
    EXPECT_LT(at.captured(1).toInt(), 1280) << fallback.toStdString();
    EXPECT_LT(at.captured(2).toInt(), 800) << fallback.toStdString();
}

TEST_F(DesktopSession, AKilledProgramKeepsThePositionOfItsLastSeconds) {
    start({Media + "/long_60s.mp4"});
    ASSERT_TRUE(waitForStatus("Playing"));
    // Six seconds of playback give the program time to store a position while it is still playing.
    ASSERT_TRUE(waitUntil([&] { return playerctl({"position"}).toDouble() >= 6.0; }, 20000));
    // Taken just before the kill. SIGKILL cannot be handled, so no closing code runs and only what
    // was stored during playback can be found afterwards.
    const double reached = playerctl({"position"}).toDouble();
    ::kill(pid_t(program->processId()), SIGKILL);
    ASSERT_TRUE(program->waitForFinished(5000));
    program.reset();

    // Hidden is needed because the data folder lies under .local, which the search would otherwise
    // not enter.
    QDirIterator files(home.path(), {"corvanel.db"}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext()) << "no library file under the home";
    const QList<int> positions = storedPositions(files.next());
    ASSERT_EQ(positions.size(), 1);
    // Positions are stored in whole seconds: at most three of them are lost.
    EXPECT_GE(positions.first(), int(reached) - 3) << "reached " << reached;
    // With 6.4 reached, the accepted values are 3 to 6: int(6.4) - 3 is 3, and 7 is above 6.9. The
    // half second covers playback between the reading and the kill.
    EXPECT_LE(positions.first(), reached + 0.5) << "reached " << reached;
}

// SIGTERM, SIGINT and MPRIS Quit: the program ends cleanly and keeps the position
// it reached, also one the throttle of the continue-watching saves still held back.
TEST_F(DesktopSession, EndingTheProgramKeepsThePositionItReached) {
    for (const char* way : {"SIGTERM", "SIGINT", "Quit"}) {
        SCOPED_TRACE(way);
        start({Media + "/long_60s.mp4"});
        ASSERT_TRUE(waitForStatus("Playing"));
        const QString library = home.path() + "/.local/share/corvanel/corvanel.db";
        // Right after a save the next reports wait for the throttle.
        const QList<int> before = storedPositions(library);
        ASSERT_TRUE(waitUntil(
            [&] { return storedPositions(library) != before && !storedPositions(library).isEmpty(); },
            20000));
        playerctl({"position", "40"});
        ASSERT_TRUE(waitUntil([&] { return playerctl({"position"}).toDouble() >= 40.0; }));
        const double reached = playerctl({"position"}).toDouble();
        if (QString(way) == "Quit") {
            quit();
        } else {
            ::kill(pid_t(program->processId()), QString(way) == "SIGTERM" ? SIGTERM : SIGINT);
            ASSERT_TRUE(program->waitForFinished(10000));
            EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program->exitCode(), 0);
            program.reset();
        }
        const QList<int> positions = storedPositions(library);
        ASSERT_EQ(positions.size(), 1);
        EXPECT_GE(positions.first(), int(reached)) << "reached " << reached;
        EXPECT_LE(positions.first(), reached + 2) << "reached " << reached;
    }
}

} // namespace

#include "desktop_session_display_test.moc"

TEST_F(DesktopSession, PlayerctlSetsLoopAndShuffleAndAutoNextFollowsThem) {
    start({Media + "/h264_1s.mp4", Media + "/vp9_2s.webm"});
    ASSERT_TRUE(waitForTitle("h264_1s"));
    ChangeRecorder recorder;
    ASSERT_TRUE(QDBusConnection::sessionBus().connect(MprisName, MprisPath, "org.freedesktop.DBus.Properties",
                                                      "PropertiesChanged", &recorder,
                                                      SLOT(record(QString, QVariantMap, QStringList))));
    const auto announced = [&](const QString& name, const QVariant& value) {
        return waitUntil([&] {
            return std::any_of(recorder.changes.cbegin(), recorder.changes.cend(),
                               [&](const QVariantMap& changed) { return changed.value(name) == value; });
        });
    };
    EXPECT_EQ(playerctl({"loop"}), "None");
    EXPECT_EQ(playerctl({"shuffle"}), "Off");

    // Looping one video: the clip ends and starts over instead of moving on.
    playerctl({"loop", "Track"});
    EXPECT_EQ(playerctl({"loop"}), "Track");
    EXPECT_TRUE(announced("LoopStatus", "Track"));
    bool startedOver = false;
    double last = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const double at = playerctl({"position"}).toDouble();
            startedOver = startedOver || (last > 0.6 && at < last);
            last = at;
            return startedOver;
        },
        15000));
    EXPECT_EQ(playerctl({"metadata", "xesam:title"}), "h264_1s");

    // A value outside the three is not applied.
    QDBusMessage set =
        QDBusMessage::createMethodCall(MprisName, MprisPath, "org.freedesktop.DBus.Properties", "Set");
    set << PlayerInterface << QString("LoopStatus")
        << QVariant::fromValue(QDBusVariant(QString("Sometimes")));
    QDBusConnection::sessionBus().call(set);
    EXPECT_EQ(playerctl({"loop"}), "Track");

    // Shuffle and the whole queue: a queue of two always has a next video.
    playerctl({"shuffle", "On"});
    EXPECT_EQ(playerctl({"shuffle"}), "On");
    EXPECT_TRUE(announced("Shuffle", true));
    playerctl({"loop", "Playlist"});
    EXPECT_TRUE(announced("LoopStatus", "Playlist"));
    playerctl({"next"});
    ASSERT_TRUE(waitForTitle("vp9_2s"));
    playerctl({"next"});
    EXPECT_TRUE(waitForTitle("h264_1s"));

    playerctl({"loop", "None"});
    EXPECT_TRUE(announced("LoopStatus", "None"));
    playerctl({"shuffle", "Off"});
    EXPECT_TRUE(announced("Shuffle", false));
}
