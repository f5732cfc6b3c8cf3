// The scanner's walk against the plain walker of scan_baseline, interleaved, on
// the same tree, and the longest stall of the interface thread during each scan.
//   scan_bench TREE [ROUNDS]
// TREE is made by mktree.py of the shared benchmark inputs.
#include "bench_support.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

struct BaselineRun {
    double seconds = 0;
    double cpuSeconds = 0;
    long videos = 0;
};

double processCpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

BaselineRun runBaseline(const QString& tree) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/scan_baseline"), {tree});
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const auto seconds = QRegularExpression(QStringLiteral("seconds=([0-9.]+)")).match(output);
    const auto cpu = QRegularExpression(QStringLiteral("cpu=([0-9.]+)")).match(output);
    const auto videos = QRegularExpression(QStringLiteral("videos=([0-9]+)")).match(output);
    return {seconds.captured(1).toDouble(), cpu.captured(1).toDouble(), videos.captured(1).toLong()};
}

struct ScanRun {
    double seconds = 0;
    double cpuSeconds = 0;
    double longestStallMs = 0;
    double longestWorkMs = 0;
    int videos = 0;
};

double threadCpuMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A 1 ms timer on the interface thread: the longest gap between its ticks is the
// longest time the thread could not run its events (on a busy machine that
// includes time the thread waited for a core); the largest CPU time the thread
// used between two ticks is the longest stretch of its own work.
class StallMeter {
public:
    StallMeter() {
        _ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_ticker, &QTimer::timeout, [this] { tick(); });
        _ticker.start(1);
        _sinceTick.start();
        _cpuAtTick = threadCpuMs();
    }
    double longestMs() {
        tick();
        return _longest;
    }
    double longestWorkMs() {
        tick();
        return _longestWork;
    }

private:
    void tick() {
        _longest = std::max(_longest, _sinceTick.nsecsElapsed() / 1e6);
        _sinceTick.restart();
        const double cpu = threadCpuMs();
        _longestWork = std::max(_longestWork, cpu - _cpuAtTick);
        _cpuAtTick = cpu;
    }
    QTimer _ticker;
    QElapsedTimer _sinceTick;
    double _cpuAtTick = 0;
    double _longest = 0;
    double _longestWork = 0;
};

ScanRun runScan(const QString& tree, ThumbnailService& thumbnails) {
    RealLocalVideoScanService service(thumbnails);
    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpuSeconds();
    runToEnd(service.scanFolder(tree));
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = processCpuSeconds() - cpuBefore;
    const double longest = stalls.longestMs();
    const double longestWork = stalls.longestWorkMs();
    const int videos = service.getAllVideos(1, 0).totalCount;
    service.dispose();
    return {seconds, cpu, longest, longestWork, videos};
}

// The same meter on an idle event loop: what the machine alone costs.
double idleStallMs(double seconds) {
    StallMeter stalls;
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return stalls.longestMs();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        fprintf(stderr, "usage: scan_bench TREE [ROUNDS]\n");
        return 2;
    }
    const QString tree = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? atoi(argv[2]) : 9;
    QTemporaryDir cache;
    ThumbnailService::Options options;
    options.cacheDir = cache.path();
    ThumbnailService thumbnails(options);
    thumbnails.dispose(); // the walk alone: no thumbnails or probes afterwards

    runBaseline(tree); // warm the directory cache
    runScan(tree, thumbnails);
    std::vector<double> baseline, scan, baselineCpu, scanCpu, stalls, work, idle;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so neither gains from the other's traces.
        BaselineRun plain;
        ScanRun scanned;
        if (round % 2) {
            scanned = runScan(tree, thumbnails);
            plain = runBaseline(tree);
        } else {
            plain = runBaseline(tree);
            scanned = runScan(tree, thumbnails);
        }
        if (plain.videos != scanned.videos) {
            fprintf(stderr, "different results: baseline %ld videos, scanner %d\n", plain.videos,
                    scanned.videos);
            return 1;
        }
        baseline.push_back(plain.seconds);
        scan.push_back(scanned.seconds);
        baselineCpu.push_back(plain.cpuSeconds);
        scanCpu.push_back(scanned.cpuSeconds);
        stalls.push_back(scanned.longestStallMs);
        work.push_back(scanned.longestWorkMs);
        idle.push_back(idleStallMs(scanned.seconds));
        printf("round %d: baseline %.3f s (cpu %.3f), scanner %.3f s (cpu %.3f), longest stall %.1f ms (own "
               "work "
               "%.2f ms; idle loop %.1f ms), %d videos\n",
               round + 1, plain.seconds, plain.cpuSeconds, scanned.seconds, scanned.cpuSeconds,
               scanned.longestStallMs, scanned.longestWorkMs, idle.back(), scanned.videos);
    }
    auto worst = [](const std::vector<double>& values) {
        return *std::max_element(values.begin(), values.end());
    };
    printf("median wall: baseline %.3f s, scanner %.3f s, ratio %.2f\n", median(baseline), median(scan),
           median(scan) / median(baseline));
    printf("median cpu: baseline %.3f s, scanner %.3f s, ratio %.2f\n", median(baselineCpu), median(scanCpu),
           median(scanCpu) / median(baselineCpu));
    printf("longest stall: median %.1f ms, worst %.1f ms; own work: median %.2f ms, worst %.2f ms; "
           "idle loop: median %.1f ms, worst %.1f ms\n",
           median(stalls), worst(stalls), median(work), worst(work), median(idle), worst(idle));
    return 0;
}
