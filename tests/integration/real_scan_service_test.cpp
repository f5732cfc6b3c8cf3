/*
 * Runs the library scanner over temporary folder trees and checks what it lists, counts, announces
 * and remembers. A test creates files, builds a service around a shared thumbnail service, awaits
 * a scan and then compares the listed names with the recorded signals. After a walk the scanner
 * goes on in the background to read metadata and load thumbnails, so tests that clear or count
 * signals first wait for that pass to end. The later fixture starts the scanner again on the same
 * cache and memory file to check what survives a restart.
 */
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/test_environment.h"

#include "support/await_task.h"
#include "support/page_names.h"
#include "support/wait_until.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds this through the namespace of QString, which is the global one. Inside the
// unnamed namespace below it would not be found, and failures would not show the text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Folder with real clips, set by the build. Tests that check durations and thumbnails need them,
// as the sparse files hold no video.
const QString media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Collects the scanner's signals into plain members that the tests compare. The services refer to
// the thumbnail service held here, so a test's service must be gone before that one is replaced or
// destroyed.
class RealScanServiceTest : public ::testing::Test {
protected:
    QTemporaryDir tree;
    QTemporaryDir cache;
    std::unique_ptr<ThumbnailService> thumbnails;
    QList<LibraryScanStats> published;
    int videosUpdated = 0;
    int driveProbes = 0;
    // Read each time the scanner probes for drives, so a test may set it before or after it makes
    // the service.
    QList<StorageDrive> drives;

    void SetUp() override {
        ThumbnailService::Options options;
        options.cacheDir = cache.path();
        thumbnails = std::make_unique<ThumbnailService>(options);
    }

    // A small progressEvery makes even tiny trees report progress, while the default of 500 is out
    // of reach for them. The systemRoot lets a temporary folder stand in for the top of the file
    // system.
    std::unique_ptr<RealLocalVideoScanService> makeService(int progressEvery = 500,
                                                           const QString& systemRoot = QStringLiteral("/"),
                                                           const QString& memoryFile = {}) {
        ScanServiceOptions options;
        options.memoryFile = memoryFile;
        options.memoryWriteDelay = std::chrono::milliseconds(50);
        options.probeDrives = [this] {
            ++driveProbes;
            return drives;
        };
        options.progressEvery = progressEvery;
        options.systemRoot = systemRoot;
        auto service = std::make_unique<RealLocalVideoScanService>(*thumbnails, options);
        // The service is also the context object of the connection, so the recording ends when the
        // service is destroyed.
        QObject::connect(service.get(), &RealLocalVideoScanService::statsChanged, service.get(),
                         [this](const LibraryScanStats& stats) { published.append(stats); });
        QObject::connect(service.get(), &RealLocalVideoScanService::videosUpdated, service.get(),
                         [this] { ++videosUpdated; });
        return service;
    }

    // A sparse file that passes the size floor (no picture in it).
    QString file(const QString& relative, qint64 size = 200000) {
        // The default of 200000 bytes is enough to be listed, whereas the 1000 bytes used for
        // tiny.mp4 are not. Missing parent folders are created, so a test can name a deep path
        // directly.
        const QString target = tree.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return target;
    }
};

TEST_F(RealScanServiceTest, scanningAFolderPublishesItsProgressAndHoldsTheResult) {
    file("a/Beta.mp4");
    file("a/alpha.mkv");
    file("a/sub/gamma.avi");
    file("b/delta.MOV");
    // This file and the next must not show up: one lies in a folder named build and the other is
    // too small. The .MOV file above must, so the ending is matched without regard to case.
    file("b/build/skipped.mp4");
    file("b/tiny.mp4", 1000);
    auto service = makeService(2);
    auto scan = service->scanFolder(tree.path());
    EXPECT_TRUE(service->isScanning());
    // The scan runs up to its first suspension inside the call, so the opening report is already
    // there before anything is awaited.
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.first(), (LibraryScanStats{0, std::nullopt, true}));
    awaitTask(std::move(scan));

    EXPECT_FALSE(service->isScanning());
    // Progress reports while walking, then the completion and the end of the scan.
    const auto done = std::find_if(published.cbegin() + 1, published.cend(),
                                   [](const LibraryScanStats& s) { return !s.isScanning; });
    // Requires at least two progress reports between the opening one at index 0 and the
    // completion. The next check makes sure that one more report follows the completion.
    ASSERT_GE(done - published.cbegin(), 3);
    ASSERT_LT(done + 1, published.cend());
    for (auto progress = published.cbegin() + 1; progress != done; ++progress)
        EXPECT_TRUE(progress->lastScan);
    EXPECT_EQ(done->videoCount, 4);
    EXPECT_TRUE(done->lastScan);
    EXPECT_EQ(*(done + 1), *done);
    const PagedResult all = service->getAllVideos(100, 0);
    // The names are sorted without regard to case: by character code "Beta.mp4" would come before
    // "alpha.mkv".
    EXPECT_EQ(namesOnPage(all), QStringList({"alpha.mkv", "Beta.mp4", "delta.MOV", "gamma.avi"}));
    EXPECT_EQ(all.totalCount, 4);
    EXPECT_EQ(all.items.first().folder, tree.filePath("a"));
    EXPECT_EQ(namesOnPage(service->searchVideos("MP", std::nullopt, 100, 0)), QStringList({"Beta.mp4"}));
    // The last argument limits the list to a drive. All files here lie under "/", and none lies on
    // "D:".
    EXPECT_EQ(service->getAllVideos(100, 0, QString("/")).totalCount, 4);
    EXPECT_EQ(service->getAllVideos(100, 0, QString("D:")).totalCount, 0);
    // The sparse files give no metadata; the pass still ends with a notification.
    EXPECT_TRUE(waitUntil([&] { return videosUpdated == 1; }));
}

TEST_F(RealScanServiceTest, countsFollowTheRunningScanAndThenAllHeldVideos) {
    file("first/one.mp4");
    file("first/two.mp4");
    file("first/three.mp4");
    file("second/x/four.mp4");
    file("second/y/five.mp4");
    auto service = makeService(1);
    awaitTask(service->scanFolder(tree.filePath("first")));
    // Lets the metadata pass of the first scan finish before the record is cleared, so that the
    // list below starts with the second scan.
    EXPECT_TRUE(waitUntil([&] { return videosUpdated == 1; }));
    published.clear();
    awaitTask(service->scanFolder(tree.filePath("second")));
    ASSERT_GE(published.size(), 4);
    EXPECT_EQ(published.first().videoCount, 3); // the start of a scan counts what is held
    const auto done = std::find_if(published.cbegin(), published.cend(),
                                   [](const LibraryScanStats& s) { return !s.isScanning; });
    ASSERT_GE(done - published.cbegin(), 2);
    // While the scan runs, the count covers only what this scan has found, which can be at most
    // the two files in second.
    for (auto progress = published.cbegin() + 1; progress != done; ++progress)
        EXPECT_LE(progress->videoCount, 2);
    ASSERT_LT(done + 1, published.cend());
    // The completion still counts the scanned folder alone (2). The closing report returns to
    // everything held: 3 from the first folder and 2 from the second make 5.
    EXPECT_EQ(*done, (LibraryScanStats{2, done->lastScan, false}));
    EXPECT_EQ(*(done + 1), (LibraryScanStats{5, done->lastScan, false}));
    EXPECT_EQ(service->getAllVideos(1, 0).totalCount, 5);
}

TEST_F(RealScanServiceTest, aRescannedFolderReplacesItsList) {
    file("a/old.mp4");
    file("a/kept.mp4");
    auto service = makeService();
    awaitTask(service->scanFolder(tree.path()));
    ASSERT_TRUE(QFile::remove(tree.filePath("a/old.mp4")));
    file("a/new.mp4");
    // The first scan had the parent as its root and this one starts at the subfolder. The new walk
    // must still replace the older entries below it, or old.mp4 would stay and kept.mp4 would be
    // listed twice.
    awaitTask(service->scanFolder(tree.filePath("a")));
    EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)), QStringList({"kept.mp4", "new.mp4"}));
}

TEST_F(RealScanServiceTest, allDrivesAreScannedOnceEvenWhenTheyOverlap) {
    file("root/a.mp4");
    file("root/volume/b.mp4");
    // The second drive is mounted inside the first, so b.mp4 can be reached from both roots and
    // must be listed once.
    drives = {{"/", tree.filePath("root")}, {"volume", tree.filePath("root/volume")}};
    auto service = makeService();
    awaitTask(service->scanAllDrives());
    EXPECT_EQ(driveProbes, 1);
    EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)), QStringList({"a.mp4", "b.mp4"}));
    awaitTask(service->scanAllDrives());
    EXPECT_EQ(driveProbes, 1); // known drives are reused
    EXPECT_EQ(service->getAllVideos(100, 0).totalCount, 2);
}

TEST_F(RealScanServiceTest, theSystemRootsOwnSystemTreesAreLeftOutOfItsWalk) {
    const QString root = tree.filePath("root");
    // Puts a file into every system tree. They are all called v.mp4, so a single tree walked by
    // mistake shows up in the list of names.
    for (const QString& system : RealLocalVideoScanService::systemTreeNames)
        file("root/" + system + "/share/v.mp4");
    // These must be found. The last two lie in folders called usr and var, which are left out at
    // the top of the root only, not deeper down.
    for (const char* kept : {"home/user/Videos/h.mp4", "media/usb/m.mp4", "mnt/disk/n.mp4", "srv/s.mp4",
                             "root/r.mp4", "Projects/p.mp4", "home/user/usr/nested.mp4", "mnt/var/u.mp4"})
        file(QLatin1String("root/") + QLatin1String(kept));
    drives = {{"/", root}};
    auto service = makeService(500, root);
    awaitTask(service->scanAllDrives());
    EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)),
              QStringList({"h.mp4", "m.mp4", "n.mp4", "nested.mp4", "p.mp4", "r.mp4", "s.mp4", "u.mp4"}));

    // Only the top of the system root: a system tree named as a root, or anywhere
    // below the top, is walked.
    auto folder = makeService(500, root);
    awaitTask(folder->scanFolder(root + "/usr"));
    EXPECT_EQ(folder->getAllVideos(100, 0).totalCount, 1);
}

TEST_F(RealScanServiceTest, theDefaultLocationsAreTheUsersVideoFolders) {
    const QString home = TestEnvironment::home();
    const QStringList folders = {home + "/Videos", home + "/Downloads"};
    // These folders are in the test home and not in the temporary tree, so they need their own
    // removal, also when an assertion ends the test early.
    auto removeFolders = qScopeGuard([&] {
        for (const QString& folder : folders)
            QDir(folder).removeRecursively();
    });
    for (const QString& name : {QString("/Videos/film.mkv"), QString("/Downloads/clip.mp4")}) {
        QDir().mkpath(QFileInfo(home + name).path());
        QFile f(home + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(200000));
    }
    EXPECT_EQ(RealLocalVideoScanService::defaultUserVideoPaths(), folders);

    drives = {{"/", tree.path()}};
    auto service = makeService();
    // The task is held without being awaited, so the scan is under way when the next call comes.
    // That call returns without even probing the drives.
    auto defaults = service->scanDefaultLocations();
    // No second scan starts while one runs.
    awaitTask(service->scanAllDrives());
    EXPECT_EQ(driveProbes, 0);
    awaitTask(std::move(defaults));
    EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)), QStringList({"clip.mp4", "film.mkv"}));

    // Without any of the folders only the drives are refreshed.
    for (const QString& folder : folders)
        QDir(folder).removeRecursively();
    EXPECT_TRUE(RealLocalVideoScanService::defaultUserVideoPaths().isEmpty());
    // The pass that follows the first scan has to end before the record is cleared, because
    // exactly one report is expected after it.
    EXPECT_TRUE(waitUntil([&] { return videosUpdated == 1; }));
    published.clear();
    awaitTask(service->scanDefaultLocations());
    EXPECT_EQ(driveProbes, 1);
    // A single report that is not scanning shows that no walk took place: a walk would have begun
    // with a report that is scanning.
    ASSERT_EQ(published.size(), 1);
    EXPECT_FALSE(published.first().isScanning);
}

TEST_F(RealScanServiceTest, refreshForgetsEverythingAndScansTheRootsThatStillExist) {
    file("a/one.mp4");
    file("b/two.mp4");
    auto service = makeService();
    awaitTask(service->scanFolder(tree.filePath("a")));
    awaitTask(service->scanFolder(tree.filePath("b")));
    // The folder b was scanned and is now gone. The refresh has to pass over it without failing
    // and drop two.mp4.
    ASSERT_TRUE(QDir(tree.filePath("b")).removeRecursively());
    file("a/three.mp4");
    EXPECT_TRUE(waitUntil([&] { return videosUpdated == 2; }));
    published.clear();
    awaitTask(service->refreshScan());
    ASSERT_GE(published.size(), 3);
    // The second report shows the emptied library: no videos, no time of a last scan, and not
    // scanning. The walks over the remaining roots come after it.
    EXPECT_EQ(published[1], (LibraryScanStats{0, std::nullopt, false}));
    EXPECT_TRUE(published.last().lastScan);
    EXPECT_EQ(driveProbes, 1);
    EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)), QStringList({"one.mp4", "three.mp4"}));
}

TEST_F(RealScanServiceTest, afterAScanThumbnailsArePreloadedAndMetadataFilledIn) {
    QDir().mkpath(tree.filePath("videos"));
    for (const char* name : {"h264_6s.mp4", "long_60s.mp4", "h264_59_6s.mp4"})
        ASSERT_TRUE(
            QFile::copy(media + u'/' + QLatin1String(name), tree.filePath("videos/") + QLatin1String(name)));
    file("videos/broken.mp4");
    QList<ThumbnailUpdate> thumbnailUpdates;
    // Connected before the scan starts, so that no thumbnail update can be missed.
    QObject::connect(thumbnails.get(), &ThumbnailService::updates, thumbnails.get(),
                     [&](const ThumbnailUpdate& update) { thumbnailUpdates.append(update); });
    auto service = makeService();
    awaitTask(service->scanFolder(tree.path()));
    // Three updates are expected for four files, since broken.mp4 has no picture to load.
    EXPECT_TRUE(waitUntil([&] { return videosUpdated == 2 && thumbnailUpdates.size() == 3; }));
    EXPECT_EQ(videosUpdated, 2); // one batch of six, then the end of the pass

    QHash<QString, LocalVideoEntry> byName;
    for (const LocalVideoEntry& e : service->getAllVideos(100, 0).items)
        byName.insert(e.name, e);
    EXPECT_EQ(byName["h264_6s.mp4"].duration, "00:06");
    EXPECT_EQ(byName["h264_6s.mp4"].resolution, QString::fromUtf8("320×180"));
    EXPECT_EQ(byName["long_60s.mp4"].durationSeconds, 60);
    // The clip lasts 59.6 seconds. The duration is rounded to the nearest second, 60, and shown as
    // "01:00" rather than "00:59".
    EXPECT_EQ(byName["h264_59_6s.mp4"].duration, "01:00");
    EXPECT_FALSE(byName["broken.mp4"].duration);
}

TEST_F(RealScanServiceTest, disposeStopsTheScanAndEveryNotification) {
    // Forty branches, each four folders deep, give the walk enough to do that it is still running
    // when dispose is called.
    for (int i = 0; i < 40; ++i)
        file(QStringLiteral("d%1/e/f/v.mp4").arg(i));
    auto service = makeService(1);
    auto scan = service->scanFolder(tree.path());
    service->dispose();
    awaitTask(std::move(scan));
    EXPECT_FALSE(service->isScanning());
    const qsizetype before = published.size();
    awaitTask(service->scanFolder(tree.path()));
    // The condition is never met, so this just lets events run for 100 ms. A notification sent
    // late would arrive in that time and change the count.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(published.size(), before);
    EXPECT_EQ(service->getAllVideos(100, 0).totalCount, 0);
    // Disposing the scanner also ends the thumbnail service it was given, so a later request
    // yields no thumbnail.
    EXPECT_FALSE(awaitTask(thumbnails->getThumbnail(media + "/h264_1s.mp4")));
}

// What a start of the program does with the library: the remembered one at once,
// then the two start-up walks (the user's folders, then the drive that holds them),
// each followed by its probes and thumbnails.
class RememberingScanTest : public RealScanServiceTest {
protected:
    QTemporaryDir memory;
    // Initialised from the directory above it, so the two members must stay in this order. The
    // name is the same for each start within a test, which is how one service finds what the last
    // one wrote.
    QString memoryFile = memory.filePath("library.memory");
    int entriesChanged = 0;

    // A new process, as far as the scanner and the thumbnails are concerned.
    std::unique_ptr<RealLocalVideoScanService> start() {
        ThumbnailService::Options options;
        options.cacheDir = cache.path();
        // The new thumbnail service counts opened files from zero but uses the same cache folder.
        // It replaces the one an earlier service refers to, so tests must reset that service
        // before they call this. The published reports are not cleared.
        thumbnails = std::make_unique<ThumbnailService>(options);
        entriesChanged = 0;
        auto service = makeService(1, QStringLiteral("/"), memoryFile);
        QObject::connect(service.get(), &RealLocalVideoScanService::entriesChanged, service.get(),
                         [this] { ++entriesChanged; });
        return service;
    }

    // Walks the inner folder and then the tree around it, so each file under videos is met twice.
    // It then waits until no metadata pass, thumbnail load or queued request is left; only then is
    // the number of opened files final.
    void walkAndSettle(RealLocalVideoScanService& service) {
        awaitTask(service.scanFolder(tree.filePath("videos")));
        awaitTask(service.scanFolder(tree.path()));
        EXPECT_TRUE(waitUntil([&] {
            return !service.isEnriching() && thumbnails->activeGenerations() == 0 &&
                   thumbnails->queuedRequests() == 0;
        }));
    }

    // Keyed by file name alone, so the files in a test need different names.
    QHash<QString, LocalVideoEntry> byName(const RealLocalVideoScanService& service) {
        QHash<QString, LocalVideoEntry> entries;
        for (const LocalVideoEntry& e : service.getAllVideos(100, 0).items)
            entries.insert(e.name, e);
        return entries;
    }

    // Rewrites a file with the same size and time, as nothing a probe could read.
    void spoil(const QString& path) {
        const QFileInfo before(path);
        // Taken before the file is opened, because opening it for writing empties it and writing
        // changes its time. The old time is put back at the end, so that the scanner sees no
        // change.
        const QDateTime modified = before.lastModified();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(before.size(), 'x')), before.size());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
};

TEST_F(RememberingScanTest, aFileIsOpenedOnceAndNotAgainUntilItChanges) {
    QDir().mkpath(tree.filePath("videos"));
    for (const char* name : {"h264_6s.mp4", "long_60s.mp4"})
        ASSERT_TRUE(
            QFile::copy(media + u'/' + QLatin1String(name), tree.filePath("videos/") + QLatin1String(name)));
    file("videos/broken.mp4");

    auto first = start();
    walkAndSettle(*first);
    // Two walks, each followed by probes and thumbnails: one load per file.
    EXPECT_EQ(thumbnails->filesOpened(), 3);
    EXPECT_EQ(byName(*first)["h264_6s.mp4"].duration, "00:06");
    first->dispose();
    first.reset();

    // Unchanged files, even ones that could no longer be read, are not opened.
    spoil(tree.filePath("videos/h264_6s.mp4"));
    auto second = start();
    walkAndSettle(*second);
    // Zero also covers broken.mp4: that it could not be read is remembered too, so it is not tried
    // again at each start.
    EXPECT_EQ(thumbnails->filesOpened(), 0);
    auto entries = byName(*second);
    EXPECT_EQ(entries["h264_6s.mp4"].duration, "00:06");
    EXPECT_EQ(entries["h264_6s.mp4"].resolution, QString::fromUtf8("320×180"));
    EXPECT_EQ(entries["long_60s.mp4"].durationSeconds, 60);
    EXPECT_FALSE(entries["broken.mp4"].duration);
    second->dispose();
    second.reset();

    // A changed file is probed again.
    const QString changed = tree.filePath("videos/long_60s.mp4");
    // QFile::copy does not overwrite, so the old file has to go first. The new content under the
    // same name is another clip, which the expected "01:00" below tells from the old one.
    ASSERT_TRUE(QFile::remove(changed));
    ASSERT_TRUE(QFile::copy(media + "/h264_59_6s.mp4", changed));
    auto third = start();
    walkAndSettle(*third);
    EXPECT_EQ(thumbnails->filesOpened(), 1);
    EXPECT_EQ(byName(*third)["long_60s.mp4"].duration, "01:00");
}

TEST_F(RememberingScanTest, theRememberedLibraryComesAtOnceAndTheWalkCorrectsIt) {
    file("videos/one.mp4");
    file("videos/two.mp4");
    file("videos/old/three.mp4");
    file("videos/kept/four.mp4");
    file("elsewhere/five.mp4");
    auto first = start();
    walkAndSettle(*first);
    // The other test disposes the service first. Here destroying it has to be enough to get the
    // library written.
    first.reset(); // written as the service ends, without dispose

    ASSERT_TRUE(QFile::remove(tree.filePath("videos/two.mp4")));
    ASSERT_TRUE(QDir(tree.filePath("videos/old")).removeRecursively());
    file("videos/six.mp4");
    auto second = start();
    // No scan has been started yet, so this change can come only from the memory file.
    EXPECT_TRUE(waitUntil([&] { return entriesChanged > 0; }));
    // Files deleted since the last run are still listed, because nothing has looked at the disk
    // yet. The new six.mp4 is missing for the same reason.
    EXPECT_EQ(namesOnPage(second->getAllVideos(100, 0)),
              QStringList({"five.mp4", "four.mp4", "one.mp4", "three.mp4", "two.mp4"}));
    EXPECT_EQ(published.last().videoCount, 5);

    // Once the walk of the user's folders has passed, what it found gone is gone
    // and what is new is there; the rest is left for the walk that reaches it.
    awaitTask(second->scanFolder(tree.filePath("videos")));
    // The walk drops two.mp4 and also three.mp4, whose whole folder is gone, and adds six.mp4. The
    // file five.mp4 lies outside the walked folder and stays.
    EXPECT_EQ(namesOnPage(second->getAllVideos(100, 0)),
              QStringList({"five.mp4", "four.mp4", "one.mp4", "six.mp4"}));
    ASSERT_TRUE(QDir(tree.filePath("elsewhere")).removeRecursively());
    awaitTask(second->scanFolder(tree.path()));
    EXPECT_EQ(namesOnPage(second->getAllVideos(100, 0)), QStringList({"four.mp4", "one.mp4", "six.mp4"}));
}

TEST_F(RememberingScanTest, aDamagedMemoryCountsAsNone) {
    // Covers a file that begins plausibly and then breaks off into garbage, an empty one, and a
    // long run of equal bytes. In each case the scan must work as if there were no memory.
    for (const QByteArray& content : {QByteArray("CVLM garbage"), QByteArray(), QByteArray(5000, '\xff')}) {
        QFile damaged(memoryFile);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(content);
        // Closing writes the bytes out, so the service started below finds the damaged file
        // complete.
        damaged.close();
        file("videos/one.mp4");
        auto service = start();
        awaitTask(service->scanFolder(tree.filePath("videos")));
        EXPECT_EQ(namesOnPage(service->getAllVideos(100, 0)), QStringList({"one.mp4"}));
    }
}

TEST(RealScanService, pathRules) {
    // Both kinds of separator count, and one at the end is ignored. The top of a drive or of the
    // file system has no name, so the result is empty.
    const QList<QPair<QString, QString>> baseNames = {
        {"C:\\Videos\\", "Videos"},     {"C:\\", ""}, {"C:\\Videos\\a.mp4", "a.mp4"},
        {"/home/me/Videos/", "Videos"}, {"/", ""},    {"name.mkv", "name.mkv"}};
    for (const auto& [path, name] : baseNames)
        EXPECT_EQ(RealLocalVideoScanService::baseName(path), name) << path.toStdString();
    // Set because one of the paths below lies under /media/alice, so the result does not depend on
    // who runs the test.
    qputenv("USER", "alice");
    // Drive C is internal whatever its case or separator, and another letter is external. Paths
    // under /media/alice and /mnt are external too, while a home folder, a relative path and an
    // empty one are not.
    const QList<QPair<QString, bool>> external = {{"C:\\x", false},
                                                  {"c:/x", false},
                                                  {"D:\\x", true},
                                                  {"/home/me", false},
                                                  {"/media/alice/USB/x", true},
                                                  {"/mnt/disk/x", true},
                                                  {"relative", false},
                                                  {"", false}};
    for (const auto& [path, isExternal] : external)
        EXPECT_EQ(RealLocalVideoScanService::isExternalPath(path), isExternal) << path.toStdString();
}

} // namespace
