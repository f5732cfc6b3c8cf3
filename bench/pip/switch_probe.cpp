// Switches a playing video between the picture-in-picture modes in the program's own
// window under a window manager — full player → floating view → window mode → back
// to the floating view (the window mode's restore) → full player, ROUNDS times — and
// prints, per switch, the longest gap between two frames
// the window showed from the switch until a second after it (medians and maxima over
// the rounds), and the largest step back of the playback position.
//   switch_probe CLIP [ROUNDS]      (run by bench/pip/run)
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "support/async.h"

#include "../program_setup.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

using namespace std::chrono_literals;

// The times of the frames the window showed, from the render thread.
class FrameLog {
public:
    explicit FrameLog(QQuickWindow* window) {
        _clock.start();
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(_mutex);
                _frames.push_back(_clock.nsecsElapsed() / 1'000'000.0);
            },
            Qt::DirectConnection);
    }
    double now() const { return _clock.nsecsElapsed() / 1'000'000.0; }
    // The longest gap between frames in [from, to], counting from `from` itself.
    double worstGap(double from, double to) {
        const std::lock_guard lock(_mutex);
        double worst = 0, last = from;
        for (double t : _frames) {
            if (t < from || t > to)
                continue;
            worst = std::max(worst, t - last);
            last = t;
        }
        return std::max(worst, to - last);
    }

private:
    QElapsedTimer _clock;
    std::mutex _mutex;
    std::vector<double> _frames;
};

QCoro::Task<bool> until(std::function<bool()> done, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (done())
            co_return true;
        co_await QCoro::sleepFor(10ms);
    }
    co_return done();
}

QCoro::Task<int> measure(VideoPlayerApp& app, QQuickWindow* window, QString clip, int rounds) {
    VideoPlayerAppState* state = app.state();
    state->playback()->playSingle(localVideoItem(clip));
    MediaEngine* player = nullptr;
    if (!co_await until([&] { return (player = state->playback()->player()) && player->position() > 1; })) {
        std::fprintf(stderr, "the clip never played\n");
        co_return 1;
    }
    double last = player->position(), worstBack = 0;
    QObject::connect(player, &MediaEngine::positionChanged, window, [&](double seconds) {
        worstBack = std::max(worstBack, last - seconds);
        last = seconds;
    });
    FrameLog frames(window);
    const char* names[] = {"full player -> floating view", "floating view -> window mode",
                           "window mode -> floating view", "floating view -> full player"};
    constexpr int kSteps = 4;
    std::vector<double> gaps[kSteps];
    for (int round = 0; round < rounds; ++round) {
        for (int step = 0; step < kSteps; ++step) {
            const double start = frames.now();
            if (step == 0) {
                state->navigate(AppNavigation::Favorites);
            } else if (step == 1) {
                // As the user does it: through the window manager.
                QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowminimize"), QString::number(window->winId())});
                co_await until(
                    [&] { return state->navigation()->windowPipActive() && !state->windowPip()->busy(); });
            } else if (step == 2) {
                state->windowPip()->exit();
                co_await until(
                    [&] { return !state->navigation()->windowPipActive() && !state->windowPip()->busy(); });
            } else {
                state->navigate(AppNavigation::Player);
            }
            co_await QCoro::sleepFor(1500ms);
            gaps[step].push_back(frames.worstGap(start, start + 1000));
        }
    }
    std::printf("%-30s %12s %12s\n", "switch", "median ms", "max ms");
    for (int step = 0; step < kSteps; ++step) {
        std::vector<double>& g = gaps[step];
        std::sort(g.begin(), g.end());
        std::printf("%-30s %12.1f %12.1f\n", names[step], g[g.size() / 2], g.back());
    }
    std::printf("largest step back of the position: %.3f s (%d rounds)\n", worstBack, rounds);
    co_return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    chooseProgramGraphics();
    QGuiApplication app(argc, argv);
    applyProgramLook();
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: switch_probe CLIP [ROUNDS]\n");
        return 2;
    }
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;

    VideoPlayerApp root({});
    QQmlApplicationEngine engine; // its window goes before the root
    auto run = [&]() -> QCoro::Task<> {
        co_await DatabaseService::instance().init();
        LibraryStore::setInstance(new LibraryStore(DatabaseService::instance(), &app));
        co_await SettingsService::instance().loadSettings();
        QQuickWindow* window = root.run(engine, AppServices::processWide());
        if (!window) {
            QCoreApplication::exit(1);
            co_return;
        }
        window->show();
        window->requestActivate();
        co_await QCoro::sleepFor(1000ms);
        QCoreApplication::exit(co_await measure(root, window, args.at(1), rounds));
    };
    QTimer::singleShot(0, &app, [&] { corvanel::detach(run(), lcBench, "[Bench] failed:"); });
    return QGuiApplication::exec();
}
