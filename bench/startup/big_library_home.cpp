// Makes a home as a first start over many unreadable video files leaves it, without
// that first start (it tries every file once: about an hour for 100,000 here).
//   big_library_home HOME FILES [FOLDERS]
// Writes FILES sparse files of 1 MiB ("clip N.mp4", zeros: no engine reads them)
// into FOLDERS folders (100 by default) under HOME/Videos, then walks them with the
// scanner's own walker and writes what the program keeps about them with its own
// writers: the memory file (the library, each video's probe remembered as giving no
// picture) and an empty "no picture" mark per video in the thumbnail folder. Run it
// with the environment the program will see (HOME and the XDG folders), which
// chooses the cache folder.
#include "platform/app_paths.h"
#include "services/scan/library_memory_file.h"
#include "services/scan/real_scan_service.h"
#include "services/scan/video_tree_walker.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

bool makeFiles(const QString& videos, int files, int folders) {
    for (int i = 0; i < files; ++i) {
        const QString folder =
            QStringLiteral("%1/folder %2").arg(videos).arg(i % folders + 1, 3, 10, QChar(u'0'));
        if (i < folders && !QDir().mkpath(folder))
            return false;
        QFile file(QStringLiteral("%1/clip %2.mp4").arg(folder).arg(i + 1));
        // Above the scanner's size floor, without using the disk.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(1024 * 1024))
            return false;
    }
    return true;
}

QList<FolderVideos> walk(const QString& videos) {
    VideoTreeWalker walker(ScanRequest{{videos},
                                       RealLocalVideoScanService::videoExtensions,
                                       RealLocalVideoScanService::skipDirectoryNames,
                                       QStringLiteral("/"),
                                       RealLocalVideoScanService::systemTreeNames,
                                       {}});
    QList<FolderVideos> folders;
    VideoTreeWalker::Callbacks callbacks{[] { return false; },
                                         [&](ScanProgress&& progress) { folders.append(progress.results); }};
    folders.append(walker.run(callbacks).results);
    return folders;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // As the program names itself, so that the cache folder is its own.
    QCoreApplication::setApplicationName(QStringLiteral("corvanel"));
    QCoreApplication::setOrganizationName(QString());
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.at(2).toInt() <= 0) {
        std::fprintf(stderr, "usage: big_library_home HOME FILES [FOLDERS]\n");
        return 2;
    }
    const QString videos = QDir(args.at(1)).filePath(QStringLiteral("Videos"));
    const int files = args.at(2).toInt();
    const int folders = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 100;
    QElapsedTimer timer;
    timer.start();
    if (!makeFiles(videos, files, folders)) {
        std::fprintf(stderr, "big_library_home: cannot write the files under %s\n", qPrintable(videos));
        return 1;
    }
    const QList<FolderVideos> walked = walk(videos);
    RememberedProbes probes;
    const ProbedMetadata none{ProbedMetadata::Status::none, {}};
    const QDir thumbnails(QDir(AppPaths::cacheDir()).filePath(QStringLiteral("video_thumbnails")));
    QDir().mkpath(thumbnails.path());
    qsizetype found = 0;
    for (const FolderVideos& folder : walked) {
        for (const LocalVideoEntry& entry : folder.entries) {
            probes.remember(entry, none);
            const QString key = ThumbnailService::fileKey(entry.path, QFileInfo(entry.path));
            if (!QFile(thumbnails.filePath(key + QStringLiteral(".none"))).open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "big_library_home: cannot write into %s\n",
                             qPrintable(thumbnails.path()));
                return 1;
            }
        }
        found += folder.entries.size();
    }
    const QString memory = ScanServiceOptions::memoryFileInCache();
    if (found != files || !LibraryMemoryFile::write(memory, walked, probes)) {
        std::fprintf(stderr, "big_library_home: %lld of %d videos walked, memory file %s\n", qlonglong(found),
                     files, qPrintable(memory));
        return 1;
    }
    std::printf("%lld videos in %d folders, remembered in %s (%lld ms)\n", qlonglong(found), folders,
                qPrintable(memory), qlonglong(timer.elapsed()));
    return 0;
}
