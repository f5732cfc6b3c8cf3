// The seek bar's hover preview on a long clip: the time from the pointer coming to
// rest over the bar to the frame of that place being there, over POSITIONS places
// spread over the clip (none cached before), as median and worst. Also the first
// hover (which opens the file) and a rest at the end of a fast sweep over the bar.
//   preview_probe CLIP [POSITIONS]      (run by bench/player/run)
#include "screens/player/seek_preview.h"
#include "services/thumbnails/mpv_frame_grabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Runs the event loop until the preview shows a new frame; the milliseconds taken,
// or -1 after five seconds.
double waitForFrame(SeekPreview& preview, const std::function<void()>& action) {
    QEventLoop loop;
    QElapsedTimer clock;
    bool shown = false;
    const auto connection = QObject::connect(&preview, &SeekPreview::frameChanged, &loop, [&] {
        shown = preview.hasFrame();
        if (shown)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    clock.start();
    action();
    if (!shown)
        loop.exec();
    QObject::disconnect(connection);
    return shown ? clock.nsecsElapsed() / 1e6 : -1;
}

void pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const int failed = int(std::count(times.begin(), times.end(), -1.0));
    std::printf("%-44s %4zu %10.1f %10.1f%s\n", what, times.size(), times[times.size() / 2], times.back(),
                failed ? qPrintable(QStringLiteral("  (%1 without a frame)").arg(failed)) : "");
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: preview_probe CLIP [POSITIONS]\n");
        return 2;
    }
    const QString clip = args.at(1);
    const int positions = args.size() > 2 ? args.at(2).toInt() : 50;

    MpvFrameGrabber grabber;
    const auto probe = grabber.probe(clip, {});
    if (!probe || !(probe->durationSeconds > 0)) {
        std::fprintf(stderr, "the clip gives no duration\n");
        return 1;
    }
    const double duration = probe->durationSeconds;

    SeekPreview preview;
    preview.setSource(clip);
    preview.setDuration(duration);
    // Places in distinct buckets, in a shuffled order, as a user's pointer jumps.
    const double bucket = SeekPreview::bucketSeconds(duration);
    const int buckets = int(duration / bucket);
    std::vector<int> order(buckets);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(13));
    auto fractionOf = [&](int index) { return (order[index] + 0.3) * bucket / duration; };

    std::printf("clip %s, %.0f s, %lldx%lld; buckets of %.1f s\n", qPrintable(clip), duration,
                probe->width.value_or(0), probe->height.value_or(0), bucket);
    std::printf("%-44s %4s %10s %10s\n", "pointer at rest to frame shown", "n", "median ms", "worst ms");

    std::vector<double> first{waitForFrame(preview, [&] { preview.hover(fractionOf(0)); })};
    preview.leave();
    report("first hover (opens the file)", first);

    std::vector<double> rests;
    for (int i = 1; i <= positions && i < buckets; ++i) {
        // The pointer leaves the bar and comes back somewhere else.
        pause(150);
        rests.push_back(waitForFrame(preview, [&] { preview.hover(fractionOf(i)); }));
        preview.leave();
    }
    report("rest at a new place", rests);

    // Sweeps over ten new places 15 ms apart, then rests on the last.
    std::vector<double> sweeps;
    int next = positions + 1;
    for (int sweep = 0; sweep < 10 && next + 10 < buckets; ++sweep) {
        pause(150);
        for (int step = 0; step < 9; ++step, ++next) {
            preview.hover(fractionOf(next));
            pause(15);
        }
        sweeps.push_back(waitForFrame(preview, [&] { preview.hover(fractionOf(next++)); }));
        preview.leave();
    }
    report("rest after a sweep over 9 places", sweeps);

    std::vector<double> cached;
    for (int i = 1; i <= 10; ++i)
        cached.push_back(waitForFrame(preview, [&] { preview.hover(fractionOf(i)); }));
    report("place already seen", cached);

    // The frame at the place itself, which follows the keyframe's: decoded from the
    // keyframe before it.
    PreviewFrameSource source;
    std::vector<double> exact;
    for (int i = 0; i < 10; ++i) {
        QEventLoop loop;
        QElapsedTimer clock;
        double taken = -1;
        QObject::connect(&source, &PreviewFrameSource::frameReady, &loop,
                         [&](const QString&, double, const QImage& frame, bool isExact) {
                             if (!isExact)
                                 return;
                             taken = frame.isNull() ? -1 : clock.nsecsElapsed() / 1e6;
                             loop.quit();
                         });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        clock.start();
        source.request(clip, (order[buckets - 1 - i] + 0.5) * bucket);
        loop.exec();
        exact.push_back(taken);
    }
    report("the exact frame (after the keyframe's)", exact);
    return 0;
}
