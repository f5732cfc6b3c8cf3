// The program's own command line: what it hands on to the start, and what the real
// binary answers at once, with no display and no session bus touched.
#include "app/command_line.h"
#include "app/taskbar_service.h"

#include <QDir>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Working directory given to the parser. Names after "--" that begin with a dash come back joined
// to it: "-clip.mp4" becomes "/home/user/videos/-clip.mp4".
const QString Cwd = QStringLiteral("/home/user/videos");

// A line that answers at once is recorded as a failure, yet its arguments are still returned, so
// the caller's comparison runs too.
QStringList handedOn(const QStringList& arguments) {
    const CommandLine line(arguments, Cwd, "1.0");
    EXPECT_FALSE(line.answersAtOnce()) << arguments.join(' ').toStdString();
    return line.arguments();
}
} // namespace

TEST(CommandLine, FilesLinksAndTheJumpListAreHandedOnInOneForm) {
    struct Case {
        QStringList given;
        QStringList expected;
    };
    // The jump list moves ahead of the files wherever it was given, and the files keep their
    // order. After "--", "--jump-list=favorites" is a file name and gains the folder, while
    // "../-up.webm" begins with a dot and stays as given.
    const Case cases[] = {
        {{"corvanel"}, {"corvanel"}},
        {{"corvanel", "a.mkv", "https://example.com/v", "--jump-list=watchlater"},
         {"corvanel", "--jump-list=watchlater", "a.mkv", "https://example.com/v"}},
        // The value as its own argument, and only the first of two.
        {{"corvanel", "--jump-list", "playlists", "--jump-list=favorites"},
         {"corvanel", "--jump-list=playlists"}},
        // After "--" a name may begin with a dash; it becomes a path no reader takes for an option.
        {{"corvanel", "--", "-clip.mp4", "--odd.mkv", "-", "../-up.webm"},
         {"corvanel", Cwd + "/-clip.mp4", Cwd + "/--odd.mkv", Cwd + "/-", "../-up.webm"}},
        {{"corvanel", "/abs/film.mp4", "--", "--jump-list=favorites"},
         {"corvanel", "/abs/film.mp4", Cwd + "/--jump-list=favorites"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handedOn(c.given), c.expected) << c.given.join(' ').toStdString();
}

TEST(CommandLine, TheJumpListKeepsItsWholeValue) {
    // The section is the piece after the last "=", as a desktop action may write it.
    const QStringList arguments = handedOn({"corvanel", "--jump-list=x=y=playlists"});
    // Parsing the handed-on form checks both halves together: a value cut at its second "=" would
    // arrive as "--jump-list=x" and give "x".
    EXPECT_EQ(TaskbarService::parseJumpListArg(arguments), QString("playlists"));
}

TEST(CommandLine, HelpVersionAndUnknownOptionsAnswerAtOnce) {
    // An unknown option counts even after a file name, and "--jump-list" as the last argument has
    // no value to take.
    const QStringList answering[] = {
        {"corvanel", "--help"},
        {"corvanel", "-h"},
        {"corvanel", "--version"},
        {"corvanel", "-v"},
        {"corvanel", "--bogus"},
        {"corvanel", "-x", "film.mp4"},
        {"corvanel", "film.mp4", "--bogus"},
        {"corvanel", "--jump-list"},
    };
    for (const QStringList& arguments : answering)
        EXPECT_TRUE(CommandLine(arguments, Cwd, "1.0").answersAtOnce()) << arguments.join(' ').toStdString();
}

// The real program, with no display to connect to and a session bus that is only a
// listening socket: what it answers must come before either.
class CommandLineProgram : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no program is started without
    // the listening socket.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(bus.listen(dir.path() + "/bus"));
        env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // The xcb platform needs an X display and DISPLAY is gone, so a program that set up its
        // interface before answering would fail instead of exiting normally.
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.path() + "/bus");
    }

    struct Answer {
        int exitCode = -1;
        QString out, err;
    };
    // Runs the program once, waiting up to ten seconds for it to end. A crash or a timeout is
    // recorded as a failure without stopping the caller.
    Answer run(const QStringList& args) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.start(CORVANEL_EXECUTABLE, args);
        EXPECT_TRUE(program.waitForFinished(10000)) << args.join(' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
        // Once the program has ended, a connection it made is already queued on the socket, so a
        // wait of zero milliseconds is enough to find it.
        EXPECT_FALSE(bus.waitForNewConnection(0)) << args.join(' ').toStdString() << ": the bus was touched";
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    QTemporaryDir dir;
    QLocalServer bus;
    QProcessEnvironment env;
};

TEST_F(CommandLineProgram, HelpNamesEveryOption) {
    for (const char* option : {"--help", "-h"}) {
        const Answer answer = run({option});
        EXPECT_EQ(answer.exitCode, 0);
        // Decoded as UTF-8 because the "…" in the usage line is not ASCII.
        for (const char* shown : {"Usage:", "--help", "-h,", "--version", "-v,", "--jump-list", "favorites",
                                  "playlists", "watchlater", "[FILE|LINK…]", "\"--\""})
            EXPECT_TRUE(answer.out.contains(QString::fromUtf8(shown))) << shown << " not in\n"
                                                                       << answer.out.toStdString();
        EXPECT_TRUE(answer.err.isEmpty()) << answer.err.toStdString();
    }
}

TEST_F(CommandLineProgram, VersionIsOneLine) {
    for (const char* option : {"--version", "-v"}) {
        // The file name after the option must change nothing: the version is still printed and the
        // exit code stays 0.
        const Answer answer = run({option, "film.mp4"});
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_TRUE(QRegularExpression("^corvanel \\d+\\.\\d+\\.\\d+\\n$").match(answer.out).hasMatch())
            << answer.out.toStdString();
    }
}

TEST_F(CommandLineProgram, AnUnknownOptionEndsWithAMessage) {
    struct Case {
        QStringList args;
        QString message;
    };
    // Unknown options are named without their dashes, so "-q" is reported as 'q', while a missing
    // value names its option with them.
    const Case cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"film.mp4", "-q"}, "Unknown option 'q'."},
        {{"--jump-list"}, "Missing value after '--jump-list'."},
    };
    for (const Case& c : cases) {
        const Answer answer = run(c.args);
        EXPECT_NE(answer.exitCode, 0);
        // The message belongs on the error output alone, so a caller reading standard output gets
        // nothing.
        EXPECT_TRUE(answer.out.isEmpty()) << answer.out.toStdString();
        EXPECT_TRUE(answer.err.contains(c.message)) << answer.err.toStdString();
        EXPECT_TRUE(answer.err.contains("--help")) << answer.err.toStdString();
    }
}
