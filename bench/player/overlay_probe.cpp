// The player's overlay while a clip plays: for each action (none, the overlay
// shown by a pointer move, hidden by its timer, the speed menu opened and closed), ROUNDS
// times, the cost of every frame the window drew in the second after it (from the
// start of the frame's animation step to its swap) and the longest gap between two
// frames; medians and worst over the rounds.
//   overlay_probe CLIP [ROUNDS]      (run by bench/player/run)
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
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

// Runs the whole program in its window on one clip, brings about the overlay's changes and prints
// a table of how drawing fared. A coroutine started from the event loop prepares database and
// settings, opens the window and hands it to measure(), whose result becomes the exit code. There
// the window's signals fill a FrameLog, and after each action the frames of that second are picked
// by swap time and added to that action's Figures. Action and frame times come from the log's one
// clock, so they compare directly.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

using namespace std::chrono_literals;

// Start and end of every frame the window drew, in milliseconds.
class FrameLog {
public:
    struct Frame {
        double start;
        double swapped;
    };

    explicit FrameLog(QQuickWindow* window) {
        _clock.start();
        // The first of these after a swap opens the next frame.
        auto begin = [this] {
            const std::lock_guard lock(_mutex);
            // A later signal of the same frame leaves the start alone: animation at 100 ms and
            // synchronizing at 104 ms keep 100, and a swap at 112 makes the cost 12 ms.
            if (_open < 0)
                _open = now();
        };
        // Direct, so the time is taken in the emitting thread at the moment of the signal; a
        // queued call would wait for the interface thread and stamp the frame late.
        QObject::connect(window, &QQuickWindow::afterAnimating, window, begin, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, begin, Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(_mutex);
                const double end = now();
                _frames.push_back({_open < 0 ? end : _open, end});
                _open = -1;
            },
            Qt::DirectConnection);
    }
    double now() const { return _clock.nsecsElapsed() / 1'000'000.0; }
    // Picks by swap time, both ends included, so a frame begun before `from` counts if its swap
    // falls inside the span. Returns a copy because the log may grow meanwhile.
    std::vector<Frame> between(double from, double to) {
        const std::lock_guard lock(_mutex);
        std::vector<Frame> frames;
        for (const Frame& frame : _frames)
            if (frame.swapped >= from && frame.swapped <= to)
                frames.push_back(frame);
        return frames;
    }

private:
    QElapsedTimer _clock;
    // With a threaded render loop the animation signal comes from the interface thread and the
    // other two from the render thread, so _open and _frames are used only under this lock.
    std::mutex _mutex;
    double _open = -1;
    std::vector<Frame> _frames;
};

struct Figures {
    std::vector<double> costs; // every frame of every round
    std::vector<double> gaps;  // the longest gap of each round
    int over16 = 0;

    // Adds one round. Gaps run from swap to swap: swaps at 10, 26 and 60 ms give 16 and 34, and 34
    // is kept. Time before the first swap or after the last is not counted, and fewer than two
    // frames give a gap of 0.
    void add(const std::vector<FrameLog::Frame>& frames) {
        double gap = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            const double cost = frames[i].swapped - frames[i].start;
            costs.push_back(cost);
            over16 += cost > 16 ? 1 : 0;
            if (i > 0)
                gap = std::max(gap, frames[i].swapped - frames[i - 1].swapped);
        }
        gaps.push_back(gap);
    }
};

// Takes a copy, since it sorts. An even count gives the upper of the two middle values: 1, 2, 3, 4
// gives 3.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Sleeps between checks, leaving the event loop free to bring about what is awaited. The timeout
// adds up the sleeps asked for, not the time elapsed, so the wait can last longer.
QCoro::Task<bool> until(std::function<bool()> done, int timeoutMs = 10000) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (done())
            co_return true;
        co_await QCoro::sleepFor(10ms);
    }
    co_return done();
}

// The first visible item of that name in the window's item tree.
QQuickItem* findItem(QQuickItem* under, QLatin1StringView name) {
    // Depth first: a child is tested before its own descendants, and a hidden match does not end
    // the search.
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name && child->isVisible())
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* item(QQuickWindow* window, const char* name) {
    return findItem(window->contentItem(), QLatin1StringView(name));
}

QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QCoro::Task<int> measure(VideoPlayerApp& app, QQuickWindow* window, QString clip, int rounds) {
    VideoPlayerAppState* state = app.state();
    state->playback()->playSingle(localVideoItem(clip));
    MediaEngine* player = nullptr;
    if (!co_await until([&] { return (player = state->playback()->player()) && player->position() > 1; })) {
        std::fprintf(stderr, "the clip never played\n");
        co_return 1;
    }
    state->navigate(AppNavigation::Player);
    QQuickItem *video = nullptr, *overlay = nullptr, *chip = nullptr;
    // The result can be dropped because the pointers are checked below. They are kept for the
    // whole run, since the search passes over hidden items and would miss the overlay once it has
    // hidden.
    co_await until([&] {
        video = item(window, "playerVideo");
        overlay = item(window, "playerOverlay");
        chip = item(window, "playerSpeedChip");
        return video && overlay && chip;
    });
    if (!video || !overlay || !chip) {
        std::fprintf(stderr, "the player's items were not found\n");
        co_return 1;
    }
    FrameLog frames(window);
    const char* names[] = {"none (playback alone)", "overlay shown (pointer moves)",
                           "overlay hidden (3 s later)", "speed menu opened", "speed menu closed"};
    Figures figures[5];
    // Call only once the second after `from` has passed, or its last frames are missed. A paused
    // clip is reported, but its frames still count.
    auto record = [&](int action, double from) {
        if (!player->playing())
            std::fprintf(stderr, "paused after: %s\n", names[action]);
        figures[action].add(frames.between(from, from + 1000));
    };
    const QPoint middle = centreOf(video);
    for (int round = 0; round < rounds; ++round) {
        // Hidden to begin with.
        co_await until([&] { return !overlay->isVisible(); });
        co_await QCoro::sleepFor(300ms);
        double start = frames.now();
        co_await QCoro::sleepFor(1000ms);
        record(0, start);

        start = frames.now();
        // A round ends with the pointer at the middle, so the 5 px offset makes this a real change
        // of place.
        QTest::mouseMove(window, middle + QPoint(round % 2 ? 5 : -5, 0));
        co_await QCoro::sleepFor(1000ms);
        record(1, start);

        // Disabled, not invisible, marks the start here, so that frames drawn while the overlay is
        // still visible can be counted.
        co_await until([&] { return !overlay->isEnabled(); });
        start = frames.now();
        co_await QCoro::sleepFor(1000ms);
        record(2, start);

        QTest::mouseMove(window, middle);
        co_await until([&] { return overlay->opacity() == 1; });
        start = frames.now();
        // The chip's own click, as its menu hears it.
        QMetaObject::invokeMethod(chip, "clicked");
        co_await QCoro::sleepFor(1000ms);
        record(3, start);

        start = frames.now();
        QTest::keyClick(window, Qt::Key_Escape);
        co_await QCoro::sleepFor(1000ms);
        record(4, start);
        // Away from the chip, so that the overlay may hide again.
        QTest::mouseMove(window, middle);
    }
    std::printf("scene graph: %s, %d rounds\n",
                window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software"
                                                                                             : "rhi",
                rounds);
    std::printf("%-32s %7s %12s %11s %7s %14s %13s\n", "action (1 s after it)", "frames", "median frame",
                "worst frame", ">16 ms", "median max gap", "worst max gap");
    for (int action = 0; action < 5; ++action) {
        const Figures& f = figures[action];
        std::printf("%-32s %7zu %9.1f ms %8.1f ms %7d %11.1f ms %10.1f ms\n", names[action], f.costs.size(),
                    median(f.costs), worst(f.costs), f.over16, median(f.gaps), worst(f.gaps));
    }
    co_return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    chooseProgramGraphics();
    QGuiApplication app(argc, argv);
    applyProgramLook();
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: overlay_probe CLIP [ROUNDS]\n");
        return 2;
    }
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;

    VideoPlayerApp root({});
    QQmlApplicationEngine engine; // its window goes before the root
    // The coroutine reaches its captures through this lambda object, so the object must outlive
    // it; as a local of main it lasts until exec() has returned.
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
    // Started from inside the event loop, since exit() has no effect before exec() is running.
    QTimer::singleShot(0, &app, [&] { corvanel::detach(run(), lcBench, "[Bench] failed:"); });
    return QGuiApplication::exec();
}
