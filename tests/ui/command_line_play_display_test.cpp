// Starts the real program with a video file as its argument, as a file manager's
// "Open with" does, and watches its window: the player section shows the video and
// its frames move on.
#include "support/run_program.h"
#include "support/wait_until.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

QImage grab(const QString& windowId, const QString& file) {
    runProgram("import", {"-window", windowId, file});
    return QImage(file);
}

// Share of the sampled pixels of `area` that differ between two pictures.
double changedShare(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0, total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++total;
            changed += a.pixel(x, y) != b.pixel(x, y);
        }
    return total ? double(changed) / total : 0.0;
}

// Share of the sampled pixels of `area` in a strong colour: the test clip's bars,
// never the program's own light page.
double saturatedShare(const QImage& image, const QRect& area) {
    int strong = 0, total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++total;
            strong += QColor(image.pixel(x, y)).hsvSaturation() > 150;
        }
    return total ? double(strong) / total : 0.0;
}

} // namespace

TEST(CommandLinePlayDisplay, AFileNamedOnTheCommandLinePlaysInThePlayerSection) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    env.remove("QT_QPA_PLATFORM");
    // The keyboard guide that the first play shows would cover the picture.
    QDir().mkpath(home.path() + "/.config/corvanel");
    QFile settings(home.path() + "/.config/corvanel/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"shortcutsIntroSeen": true})");
    settings.close();

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(CORVANEL_EXECUTABLE, {Media + "/long_60s.mp4"});
    ASSERT_TRUE(program.waitForStarted());
    const QString windowId =
        runProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Corvanel$"})
            .section('\n', 0, 0);
    ASSERT_FALSE(windowId.isEmpty()) << "the program's window never showed";

    // The middle of the window, below the header: the video area of the player.
    const QString first = home.path() + "/first.png", second = home.path() + "/second.png";
    QImage before;
    QRect area;
    const bool shown = waitUntil(
        [&] {
            before = grab(windowId, first);
            area = QRect(before.width() / 4, before.height() / 3, before.width() / 2, before.height() / 3);
            return !before.isNull() && saturatedShare(before, area) > 0.5;
        },
        20000);
    ASSERT_TRUE(shown) << "the video never showed in the window";
    QTest::qWait(1500);
    const QImage after = grab(windowId, second);
    EXPECT_GT(changedShare(before, after, area), 0.05) << "the frames do not move on";

    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
}
