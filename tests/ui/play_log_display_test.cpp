// Starts the real program with a video file and reads what it prints while the
// video starts: at the default level nothing of the hardware decoders' probe or of
// libmpv, and the engine's debug lines, once turned on, with libmpv's log in them.
#include "support/wait_until.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// What the program prints on its error output with `rules` as QT_LOGGING_RULES,
// from its start until the first frame of the clip is shown, and its end.
QStringList printedWhilePlaying(const QString& rules) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    env.remove("QT_QPA_PLATFORM");
    env.remove("QT_MESSAGE_PATTERN");
    // The start's own steps say when the picture is there; they are not the engine's.
    env.insert("QT_LOGGING_RULES", rules + ";corvanel.playstart.debug=true");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(CORVANEL_EXECUTABLE, {Media + "/h264_6s.mp4"});
    EXPECT_TRUE(program.waitForStarted());
    QString printed;
    const bool started = waitUntil(
        [&] {
            printed += QString::fromUtf8(program.readAllStandardError());
            return printed.contains("playback restart");
        },
        30000);
    EXPECT_TRUE(started) << "the video never started:\n" << printed.toStdString();
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    printed += QString::fromUtf8(program.readAllStandardError());
    return printed.split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(PlayLogDisplay, APlayPrintsNoneOfTheDecodersProbeAtTheDefaultLevel) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    const QStringList printed = printedWhilePlaying("");
    const QRegularExpression noise("cuda|vdpau|v4l2|libva|AVHWDeviceContext|\\[MediaEngine\\]",
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : printed)
        EXPECT_FALSE(line.contains(noise)) << line.toStdString();
}

TEST(PlayLogDisplay, TheEnginesDebugLinesBringLibmpvsLogTaggedAndNamed) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    const QStringList printed = printedWhilePlaying("corvanel.engine.debug=true");
    const QStringList fromMpv = printed.filter(QRegularExpression("^\\[MediaEngine\\] mpv/[a-z0-9_/]+: "));
    EXPECT_GT(fromMpv.size(), 10) << printed.join('\n').toStdString();
    EXPECT_FALSE(fromMpv.filter("h264_6s.mp4").isEmpty());
    for (const QString& line : fromMpv)
        EXPECT_TRUE(line.endsWith(" (corvanel.engine)")) << line.toStdString();
}
