// Thumbnails through ThumbnailService (one generation per core, up to four) against
// `ffmpegthumbnailer -s 0 -q 10` run four at a time on the same files, rounds
// interleaved; then duration/size probes in batches of six, as the scanner runs
// them after a scan.
//   thumbnail_bench VIDEO_DIR [ROUNDS]
// VIDEO_DIR holds the videos made by mkvideos.sh of the shared benchmark inputs.
#include "bench_support.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <deque>
#include <functional>
#include <sys/resource.h>

namespace {

// Seconds for ffmpegthumbnailer to make every thumbnail, four processes at a time.
double runReference(const QStringList& videos, int& made) {
    QTemporaryDir out;
    std::deque<int> waiting;
    for (int i = 0; i < videos.size(); ++i)
        waiting.push_back(i);
    int running = 0;
    made = 0;
    QEventLoop loop;
    std::function<void()> startNext = [&] {
        while (running < 4 && !waiting.empty()) {
            const int index = waiting.front();
            waiting.pop_front();
            auto* process = new QProcess;
            ++running;
            QObject::connect(process, &QProcess::finished, process, [&, process](int code) {
                const QString jpeg =
                    out.filePath(QStringLiteral("%1.jpg").arg(process->property("index").toInt()));
                if (code == 0 && QFileInfo(jpeg).size() > 0)
                    ++made;
                process->deleteLater();
                --running;
                startNext();
                if (running == 0 && waiting.empty())
                    loop.quit();
            });
            process->setProperty("index", index);
            process->start(QStringLiteral("ffmpegthumbnailer"),
                           {QStringLiteral("-i"), videos[index], QStringLiteral("-o"),
                            out.filePath(QStringLiteral("%1.jpg").arg(index)), QStringLiteral("-s"),
                            QStringLiteral("0"), QStringLiteral("-q"), QStringLiteral("10")});
        }
    };
    QElapsedTimer clock;
    clock.start();
    startNext();
    loop.exec();
    return clock.nsecsElapsed() / 1e9;
}

QCoro::Task<int> thumbnailAll(ThumbnailService& service, QStringList videos) {
    std::vector<QCoro::Task<std::optional<QString>>> requests;
    for (const QString& video : videos)
        requests.push_back(service.getThumbnail(video));
    int made = 0;
    for (auto& request : requests) {
        const std::optional<QString> thumbnail = co_await std::move(request);
        made += thumbnail ? 1 : 0;
    }
    co_return made;
}

struct Timing {
    double seconds = 0;
    double processorSeconds = 0; // of the whole process, the engines' threads included
};

// How long `work` takes on a service of its own with an empty cache, until the
// service is gone.
Timing timeOnFreshService(const std::function<QCoro::Task<>(ThumbnailService&)>& work) {
    QTemporaryDir cache;
    ThumbnailService::Options options;
    options.cacheDir = cache.path();
    if (const int generations = qEnvironmentVariableIntValue("GENERATIONS"); generations > 0)
        options.generations = generations;
    const double processorAtStart = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    {
        ThumbnailService service(options);
        runToEnd(work(service));
    }
    return {clock.nsecsElapsed() / 1e9, processorSeconds() - processorAtStart};
}

// The service making every thumbnail into an empty cache.
Timing runService(const QStringList& videos, int& made) {
    return timeOnFreshService(
        [&](ThumbnailService& service) -> QCoro::Task<> { made = co_await thumbnailAll(service, videos); });
}

QCoro::Task<int> probeAll(ThumbnailService& service, QStringList videos) {
    int known = 0;
    for (qsizetype first = 0; first < videos.size(); first += 6) {
        std::vector<QCoro::Task<ProbedMetadata>> batch;
        for (const QString& video : videos.mid(first, 6))
            batch.push_back(service.probeVideoMetadata(video));
        for (auto& probe : batch) {
            const ProbedMetadata probed = co_await std::move(probe);
            known += probed.found() && probed.metadata.resolution ? 1 : 0;
        }
    }
    co_return known;
}

Timing runProbes(const QStringList& videos, int& known) {
    return timeOnFreshService(
        [&](ThumbnailService& service) -> QCoro::Task<> { known = co_await probeAll(service, videos); });
}

} // namespace

int main(int argc, char** argv) {
    // As the program does, so that the memory figures are its own.
    corvanel::useOneAllocatorArena();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        fprintf(stderr, "usage: thumbnail_bench VIDEO_DIR [ROUNDS]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? atoi(argv[2]) : 5;
    QStringList videos;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        videos.append(dir.filePath(name));
    const qint64 startResident = residentBytes();

    std::vector<double> reference, service, serviceProcessor, probes, probesProcessor;
    for (int round = 0; round < rounds; ++round) {
        int referenceMade = 0, serviceMade = 0, known = 0;
        Timing thumbnails;
        // Alternate which goes first, so neither gains from the other's traces.
        if (round % 2) {
            thumbnails = runService(videos, serviceMade);
            reference.push_back(runReference(videos, referenceMade));
        } else {
            reference.push_back(runReference(videos, referenceMade));
            thumbnails = runService(videos, serviceMade);
        }
        const Timing probing = runProbes(videos, known);
        service.push_back(thumbnails.seconds);
        serviceProcessor.push_back(thumbnails.processorSeconds);
        probes.push_back(probing.seconds);
        probesProcessor.push_back(probing.processorSeconds);
        printf("round %d: ffmpegthumbnailer %.2f s (%d made), ThumbnailService %.2f s (%d made, %.2f s CPU), "
               "probes %.2f s (%d with a size, %.2f s CPU)\n",
               round + 1, reference.back(), referenceMade, thumbnails.seconds, serviceMade,
               thumbnails.processorSeconds, probing.seconds, known, probing.processorSeconds);
    }
    const double n = double(videos.size());
    printf("median throughput: ffmpegthumbnailer %.1f thumbnails/s, ThumbnailService %.1f thumbnails/s, "
           "ratio %.2f\n",
           n / median(reference), n / median(service), median(reference) / median(service));
    printf("median processor time: %.0f ms per thumbnail, %.0f ms per probe\n",
           median(serviceProcessor) / n * 1000, median(probesProcessor) / n * 1000);
    printf("median probes: %.1f files/s\n", n / median(probes));
    // The generations share this process; ffmpegthumbnailer runs four processes.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    printf("memory: this process peaked %.0f MiB above its start (%.0f MiB at start, %.0f MiB now); "
           "the largest ffmpegthumbnailer peaked at %.0f MiB (four ran at once)\n",
           double(peakResidentBytes() - startResident) / (1 << 20), double(startResident) / (1 << 20),
           double(residentBytes()) / (1 << 20), double(children.ru_maxrss) / 1024);
    return 0;
}
