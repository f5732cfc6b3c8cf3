// Chooses a local video while the program plays another one, as a list's play button
// does, and measures until the new video's first frame is on screen: the chosen clip's
// top band is magenta, the one playing before it grey. A thread of its own reads the
// screen through Xlib every few milliseconds. Prints each round, then the median and
// the worst of ROUNDS.
//   player_choose_probe GREY_CLIP MAGENTA_CLIP [ROUNDS]      (run by bench/player/choose)
#include "app/command_line_videos.h"
#include "app/playback_orchestrator.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "support/async.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// Last: Xlib defines macros that clash with names in Qt's headers.
#include "../magenta_band.h"
#include "../program_setup.h"

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

using namespace std::chrono_literals;

// Whether the screen shows the magenta band, read on a thread of its own so that the
// interface thread runs undisturbed.
class ScreenWatch {
public:
    ScreenWatch() {
        _thread = std::thread([this] { watch(); });
    }
    ~ScreenWatch() {
        _stop = true;
        _thread.join();
    }
    bool ready() const { return _ready; }
    bool showsMagenta() const { return _magenta; }
    // Milliseconds on the shared clock when the band was last seen appearing.
    qint64 appearedAt() const { return _appearedAt; }
    qint64 now() const { return _clock.elapsed(); }

private:
    void watch() {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        const int width = DisplayWidth(display, DefaultScreen(display));
        const int height = DisplayHeight(display, DefaultScreen(display));
        _ready = true;
        while (!_stop) {
            const bool magenta = screenShowsMagentaBand(display, root, width, height);
            if (magenta && !_magenta)
                _appearedAt = _clock.elapsed();
            _magenta = magenta;
            std::this_thread::sleep_for(3ms);
        }
        XCloseDisplay(display);
    }

    QElapsedTimer _clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    std::atomic<bool> _stop = false;
    std::atomic<bool> _ready = false;
    std::atomic<bool> _magenta = false;
    std::atomic<qint64> _appearedAt = -1;
    std::thread _thread;
};

QCoro::Task<bool> until(std::function<bool()> done, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 2) {
        if (done())
            co_return true;
        co_await QCoro::sleepFor(2ms);
    }
    co_return done();
}

QCoro::Task<int> measure(VideoPlayerApp& app, QString grey, QString magenta, int rounds) {
    PlaybackOrchestrator* playback = app.state()->playback();
    ScreenWatch screen;
    std::vector<qint64> times;
    for (int round = 0; round < rounds; ++round) {
        playback->playSingle(localVideoItem(grey));
        const bool greyPlays = co_await until([&] {
            return screen.ready() && !screen.showsMagenta() && playback->player() &&
                   playback->player()->position() > 0.5;
        });
        if (!greyPlays) {
            std::fprintf(stderr, "the grey clip never played\n");
            co_return 1;
        }
        co_await QCoro::sleepFor(500ms);
        const qint64 chosen = screen.now();
        playback->playSingle(localVideoItem(magenta));
        if (!co_await until([&] { return screen.showsMagenta(); })) {
            std::fprintf(stderr, "the chosen clip never showed\n");
            co_return 1;
        }
        times.push_back(screen.appearedAt() - chosen);
        std::printf("round %d: %lld ms\n", round + 1, static_cast<long long>(times.back()));
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "choose a local video while running -> first frame: median %lld ms, worst %lld ms (%d rounds)\n",
        static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.back()), rounds);
    co_return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    chooseProgramGraphics();
    QGuiApplication app(argc, argv);
    applyProgramLook();
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: player_choose_probe GREY_CLIP MAGENTA_CLIP [ROUNDS]\n");
        return 2;
    }
    const int rounds = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 10;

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
        window->showMaximized();
        // Past the start's own work (lists, the start-up scan).
        co_await QCoro::sleepFor(std::chrono::milliseconds(
            qEnvironmentVariableIsSet("SETTLE_MS") ? qEnvironmentVariableIntValue("SETTLE_MS") : 3000));
        QCoreApplication::exit(co_await measure(root, args.at(1), args.at(2), rounds));
    };
    QTimer::singleShot(0, &app, [&] { corvanel::detach(run(), lcBench, "[Bench] failed:"); });
    return QGuiApplication::exec();
}
