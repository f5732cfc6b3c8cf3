// Pages and name searches over a million held videos, as the library panel asks
// for them (100 at a time), and what merging a scan's reports costs on the way;
// then what bringing back the library remembered from the last run costs at
// 100,000 videos (reading the memory file, merging it at once).
//   library_bench [VIDEOS]
// getAllVideos and searchVideos of the scanner answer from this index unchanged.
#include "bench_support.h"
#include "services/scan/library_memory_file.h"
#include "services/scan/local_video_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Names and folders are drawn from these words, and the searches below lean on that: "holiday",
// "beach" and "東京" occur here, while no word contains "zz".
const QStringList words =
    QString::fromUtf8(
        "alpha beta gamma delta holiday trip family 2019 2020 2021 2022 misc archive backup season "
        "episode clip raw export final draft concert café 東京 Ünïcødé wedding birthday beach summer "
        "winter game lecture")
        .split(u' ');
const QStringList extensions = QStringLiteral("mp4 mkv avi mov webm MP4 m4v wmv").split(u' ');

QString word(QRandomGenerator& random) {
    return words.at(random.bounded(words.size()));
}

// Folders of 100 videos; one in ten on a mounted volume.
QList<FolderVideos> makeFolders(int videos, QRandomGenerator& random) {
    QList<FolderVideos> folders;
    // The last folder takes what is left: 250 videos give folders 0, 1 and 2 with 100, 100 and 50
    // entries, and zero videos give none.
    for (int f = 0; f * 100 < videos; ++f) {
        // Folders 9, 19, 29 and so on go under /mnt/usb/. The running number f makes each parent
        // path distinct, which matters because the trailing f % 97 repeats: folders 0 and 97 both
        // end in 0.
        const QString folder =
            (f % 10 == 9 ? QStringLiteral("/mnt/usb/") : QStringLiteral("/home/user/Videos/")) +
            word(random) + QStringLiteral("_%1/").arg(f) + word(random) + QStringLiteral(" %1").arg(f % 97);
        QList<LocalVideoEntry> entries;
        for (int i = 0; i < 100 && f * 100 + i < videos; ++i) {
            LocalVideoEntry entry;
            // The number has at most five digits and sits between a hyphen and a space, as in
            // "trip-12345 clip.mkv", so within a name the later search for "12345 " can only hit
            // that exact number.
            entry.name = word(random) + QStringLiteral("-%1 ").arg(random.bounded(100000)) + word(random) +
                         u'.' + extensions.at(random.bounded(extensions.size()));
            entry.path = folder + u'/' + entry.name;
            entry.id = entry.path;
            entry.folder = folder;
            entry.sizeBytes = 150000 + random.bounded(900000);
            // The part after the last dot in lower case: MP4 becomes mp4 here while the name keeps
            // its capitals.
            entry.extension = entry.name.section(u'.', -1).toLower();
            entry.modified =
                QDateTime::fromMSecsSinceEpoch(1600000000000LL + random.bounded(100000000), Qt::UTC);
            entries.append(entry);
        }
        folders.append(FolderVideos::sorted(folder, entries));
    }
    return folders;
}

// Time this thread spends waiting is not counted, so the difference of two readings shows its work
// alone; 2 s and 500,000,000 ns give 2500 ms.
double threadCpuMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Timing {
    double wall; // median, milliseconds
    double cpu;  // median CPU time of the calling thread, milliseconds
};

// Takes the two medians separately, so wall and cpu may come from different runs. With 21 runs
// each is the 11th smallest value.
Timing timeIt(int runs, const std::function<void()>& call) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double start = threadCpuMs();
        call();
        cpu.push_back(threadCpuMs() - start);
        wall.push_back(clock.nsecsElapsed() / 1e6);
    }
    return {median(wall), median(cpu)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Must follow the application object: on Unix its constructor adopts the environment's locale,
    // which could make printf write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    const int videos = argc > 1 ? atoi(argv[1]) : 1000000;
    // A fixed seed, so repeated runs build the same names, sizes and dates.
    QRandomGenerator random(42);

    const qint64 before = residentBytes();
    QList<FolderVideos> folders = makeFolders(videos, random);
    const qint64 entriesMade = residentBytes();
    const QList<FolderVideos> remembered = folders.mid(0, 1000); // 100,000 videos

    // Merged as a scan reports: 20 folders (2,000 videos) per report.
    LocalVideoLibrary library;
    std::vector<double> merges;
    for (qsizetype first = 0; first < folders.size(); first += 20) {
        const QList<FolderVideos> report = folders.mid(first, 20);
        // The slice is cut before the clock is read, so only merge() is charged.
        const double start = threadCpuMs();
        library.merge(report);
        merges.push_back(threadCpuMs() - start);
    }
    // Emptied before the next memory reading so that this list no longer holds on to entries;
    // remembered still keeps the first 1,000 folders.
    folders.clear();
    const qint64 held = residentBytes();
    printf("%lld videos held; memory: %.0f bytes per video (%.0f for the entries, %.0f for the index)\n",
           (long long)library.count(), double(held - before) / videos, double(entriesMade - before) / videos,
           double(held - entriesMade) / videos);
    // median() sorts its own copy, so merges stays in merge order and back() is the report merged
    // into the fullest library.
    printf("merging a report of 2,000 videos (cpu): median %.2f ms, last %.2f ms, worst %.2f ms, "
           "%d of %d over 8 ms\n",
           median(merges), merges.back(), *std::max_element(merges.begin(), merges.end()),
           int(std::count_if(merges.begin(), merges.end(), [](double ms) { return ms > 8; })),
           int(merges.size()));

    printf("medians of 21 calls, wall time and the thread's CPU time:\n");
    struct Query {
        const char* what;
        std::function<PagedResult()> call;
    };
    const std::optional<QString> all;
    const std::optional<QString> usb = QStringLiteral("usb");
    // With the default million videos, one folder in ten makes 100,000 on usb, so offset 99900
    // asks for the last full page there, and 500000 starts halfway through the whole library.
    const QList<Query> queries = {
        {"getAllVideos(100, 0)", [&] { return library.page(100, 0, all); }},
        {"getAllVideos(100, 500000)", [&] { return library.page(100, 500000, all); }},
        {"getAllVideos(100, 0, usb)", [&] { return library.page(100, 0, usb); }},
        {"getAllVideos(100, 99900, usb)", [&] { return library.page(100, 99900, usb); }},
        {"searchVideos(\"holiday\")", [&] { return library.search(QStringLiteral("holiday"), all, 100, 0); }},
        {"searchVideos(\"MP4\")", [&] { return library.search(QStringLiteral("MP4"), all, 100, 0); }},
        {"searchVideos(\"MP4\", offset 200000)",
         [&] { return library.search(QStringLiteral("MP4"), all, 100, 200000); }},
        {"searchVideos(\"e\")", [&] { return library.search(QStringLiteral("e"), all, 100, 0); }},
        {"searchVideos(\"zz\")", [&] { return library.search(QStringLiteral("zz"), all, 100, 0); }},
        {"searchVideos(\"12345 \")", [&] { return library.search(QStringLiteral("12345 "), all, 100, 0); }},
        {"searchVideos(\"东京\"), none",
         [&] { return library.search(QString::fromUtf8("东京"), all, 100, 0); }},
        {"searchVideos(\"東京\")", [&] { return library.search(QString::fromUtf8("東京"), all, 100, 0); }},
        {"searchVideos(\"beach\", usb)",
         [&] { return library.search(QStringLiteral("beach"), usb, 100, 0); }},
    };
    for (const Query& query : queries) {
        // Assigned inside the timed call, page keeps the last run's answer, from which the counts
        // are printed.
        PagedResult page;
        const Timing timing = timeIt(21, [&] { page = query.call(); });
        printf("%-38s %6.2f ms (cpu %6.2f ms)  %7d matching, %3lld on the page\n", query.what, timing.wall,
               timing.cpu, page.totalCount, (long long)page.items.size());
    }

    // Every second video with a remembered probe, as after a first start.
    RememberedProbes probes;
    qsizetype rememberedVideos = 0;
    // i restarts in each folder: video 0 is found with 65 s, video 1 has none, video 2 is found
    // with 67 s.
    for (const FolderVideos& folder : remembered)
        for (qsizetype i = 0; i < folder.entries.size(); ++i, ++rememberedVideos)
            probes.remember(folder.entries[i],
                            i % 2 ? ProbedMetadata{ProbedMetadata::Status::none, {}}
                                  : ProbedMetadata{ProbedMetadata::Status::found,
                                                   VideoMetadata::fromReported(65.0 + double(i), 1280, 720)});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("library.memory"));
    const Timing written = timeIt(5, [&] { LibraryMemoryFile::write(file, remembered, probes); });
    LibraryMemoryFile::Contents contents;
    const Timing read = timeIt(5, [&] { contents = LibraryMemoryFile::read(file); });
    // A new library per run, so that each merge starts from an empty one; its construction and
    // release fall inside the timing.
    const Timing restored = timeIt(5, [&] {
        LocalVideoLibrary fresh;
        fresh.merge(contents.folders);
    });
    printf("remembered library of %lld videos (%.1f MiB): written in %.1f ms, read in %.1f ms (off the "
           "interface thread), merged in %.1f ms (on it); cpu %.1f / %.1f / %.1f ms\n",
           (long long)rememberedVideos, double(QFileInfo(file).size()) / (1 << 20), written.wall, read.wall,
           restored.wall, written.cpu, read.cpu, restored.cpu);
    return 0;
}
