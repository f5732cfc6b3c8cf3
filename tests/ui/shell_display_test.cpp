// Starts the real program with an empty HOME, clicks through the seven section tabs
// with the X pointer, and compares each screen it shows with the same section drawn
// by the views in this process.
#include "app/graphics_backend.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/run_program.h"
#include "support/test_app_services.h"
#include "support/test_environment.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// Mean absolute difference per channel, 0–255.
double difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

class ShellDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));

        // The program under test, in its own empty home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = _home.path();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_CACHE_HOME", home + "/.cache");
        env.remove("QT_QPA_PLATFORM");
        // Drawn on the same scene graph as the views in this process: Qt's variables
        // pass on to the program; without them both draw through OpenGL, which the
        // program would not pick by itself on a machine without a graphics device.
        if (!GraphicsBackend::chosenByEnvironment())
            env.insert("QSG_RHI_BACKEND", "opengl");
        _program.setProcessEnvironment(env);
        _program.setProcessChannelMode(QProcess::ForwardedChannels);
        _program.start(CORVANEL_EXECUTABLE, {});
        ASSERT_TRUE(_program.waitForStarted());
        _windowId = runProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Corvanel$"})
                        .section('\n', 0, 0);
        ASSERT_FALSE(_windowId.isEmpty()) << "the program's window never showed";

        // The same views in this process, placed beside the screen so they take no clicks.
        _app = std::make_unique<VideoPlayerApp>(QStringList{});
        _window = _app->run(_engine, _services.services());
        ASSERT_TRUE(_window);
        _window->setPosition(1400, 0);
        _window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(_window));
    }

    void TearDown() override {
        _program.terminate();
        if (!_program.waitForFinished(5000))
            _program.kill();
    }

    QImage programScreen() {
        QTemporaryDir dir;
        const QString file = dir.filePath("shot.png");
        runProgram("import", {"-window", _windowId, file});
        return QImage(file);
    }

    QImage ownScreen(int section) {
        _app->state()->navigate(AppNavigation::Section(section));
        QTest::qWait(600); // tab and theme transitions settle
        return _window->grabWindow();
    }

    QTemporaryDir _home;
    QProcess _program;
    QString _windowId;
    TestAppServices _services;
    std::unique_ptr<VideoPlayerApp> _app; // outlives the views bound to it
    QQmlApplicationEngine _engine;
    QQuickWindow* _window = nullptr;
};

} // namespace

TEST_F(ShellDisplay, EveryTabShowsItsSection) {
    const QImage first = programScreen();
    ASSERT_FALSE(first.isNull());
    _window->resize(first.size());
    // Both draw the same views with the same fonts, so a match is nearly exact, while
    // two sections differ in their tabs and titles. Home's library panel follows its
    // own scan, which the two processes run at different moments, so for Home only the
    // header with the tabs is compared.
    const auto comparable = [](const QImage& image, int section) {
        return section == 0 ? image.copy(0, 0, image.width(), 120) : image;
    };
    EXPECT_LT(difference(comparable(first, 0), comparable(ownScreen(0), 0)), 0.05)
        << "the program does not start on the home screen";

    for (int section : {1, 2, 3, 4, 5, 6, 0}) {
        auto* tab = findItem(_window->contentItem(), QString("tab_%1").arg(section));
        ASSERT_TRUE(tab) << section;
        const QPointF centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2));
        runProgram("xdotool", {"mousemove", "--window", _windowId, QString::number(int(centre.x())),
                               QString::number(int(centre.y())), "click", "1"});
        // Both windows settle in their own time (much longer on an instrumented build):
        // compared until they match or the wait runs out.
        QImage shown;
        QImage expected;
        waitUntil(
            [&] {
                shown = programScreen();
                expected = ownScreen(section);
                return difference(comparable(shown, section), comparable(expected, section)) < 0.05;
            },
            15000);
        const QImage other = ownScreen((section + 1) % 7);
        EXPECT_LT(difference(comparable(shown, section), comparable(expected, section)), 0.05)
            << "section " << section;
        EXPECT_GT(difference(comparable(shown, section), comparable(other, section)), 0.1)
            << "section " << section;
    }
    EXPECT_EQ(_program.state(), QProcess::Running);
}
