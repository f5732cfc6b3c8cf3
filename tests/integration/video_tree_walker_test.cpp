/*
 * Runs VideoTreeWalker over real directory trees built under /tmp and compares what it reports
 * with what was put there. Tree makes the files, walk() runs the walker with the scan service's
 * own extensions and skip names, and Walk joins the progress reports and the final result into one
 * list of folders or paths. The cases cover name and size rules, links and overlapping roots, held
 * folders, permissions, trees that change during the walk, report intervals, stopping, and very
 * deep nesting. Some tests change the thread's file-system ids or the process's open-file limit
 * through guard objects, which must end before the tree is cleaned up.
 */
#include "services/scan/real_scan_service.h"
#include "services/scan/video_tree_walker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// GoogleTest finds PrintTo through the namespace of the argument's type. QString lives in the
// global namespace, so this stands outside the unnamed one.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The smallest accepted size, inclusive: a file of exactly this many bytes is reported and one of
// a byte less is not.
constexpr qint64 floor = VideoTreeWalker::minimumFileSize;

// A tree under /tmp that an unprivileged user may read too.
class Tree {
public:
    Tree()
        : _dir(QStringLiteral("/tmp/corvanel-walk-XXXXXX")) {
        // QTemporaryDir creates its folder for the owner alone. Without read and search rights for
        // others, the walk that runs as nobody could not even list the root.
        QFile::setPermissions(_dir.path(),
                              QFile::permissions(_dir.path()) | QFile::ReadOther | QFile::ExeOther);
    }
    QString path(const QString& relative = {}) const {
        return relative.isEmpty() ? _dir.path() : _dir.path() + u'/' + relative;
    }
    // A sparse file of `size` bytes, with its folders.
    QString file(const QString& relative, qint64 size = floor) const {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        // Growing the file without writing leaves a hole, so a tree of many "large" videos takes
        // almost no disk space.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size)) << relative.toStdString();
        return target;
    }
    QString dir(const QString& relative) const {
        QDir().mkpath(path(relative));
        return path(relative);
    }

private:
    QTemporaryDir _dir;
};

struct Walk {
    // Reports in the order they came. Each carries the folders found since the one before, and
    // what is left over comes in `complete`.
    QList<ScanProgress> progress;
    ScanComplete complete;

    // Every folder reported, in report order, with its entries' names.
    QList<QPair<QString, QStringList>> folders() const {
        QList<QPair<QString, QStringList>> all;
        QList<FolderVideos> results;
        for (const ScanProgress& p : progress)
            results.append(p.results);
        // The final result holds only what no progress report has delivered yet, so it goes last
        // and nothing is counted twice.
        results.append(complete.results);
        for (const FolderVideos& folder : results) {
            QStringList names;
            for (const LocalVideoEntry& e : folder.entries)
                names.append(e.name);
            all.append({folder.folder, names});
        }
        return all;
    }
    QStringList paths() const {
        QStringList all;
        for (const auto& [folder, names] : folders())
            for (const QString& name : names)
                all.append(folder + u'/' + name);
        // Sorted by plain character value, capitals before small letters: "Build/b.mp4" comes
        // before "keep/k.mp4". Expected lists have to be written or sorted in the same order.
        all.sort();
        return all;
    }
};

// With the default interval of 500 listed directories a small tree gives no progress report at
// all, so its whole result is in `complete`. Tests that read complete.results directly depend on
// that.
Walk walk(const QStringList& roots, int progressEvery = 500,
          std::function<void(const ScanProgress&)> onProgress = {}, const QStringList& heldFolders = {}) {
    Walk result;
    VideoTreeWalker walker(ScanRequest{roots,
                                       RealLocalVideoScanService::videoExtensions,
                                       RealLocalVideoScanService::skipDirectoryNames,
                                       QStringLiteral("/"),
                                       {},
                                       heldFolders},
                           progressEvery);
    // The first callback is the question whether to stop; left empty, the walk runs to its end.
    const VideoTreeWalker::Callbacks callbacks{{}, [&](ScanProgress&& progress) {
                                                   // The test's hook sees the report before it is moved
                                                   // into the list, since afterwards its contents would
                                                   // be gone.
                                                   if (onProgress)
                                                       onProgress(progress);
                                                   result.progress.append(std::move(progress));
                                               }};
    result.complete = walker.run(callbacks);
    return result;
}

TEST(VideoTreeWalker, acceptsVideoExtensionsInAnyCaseFromOneHundredKibibytes) {
    Tree tree;
    QStringList accepted;
    for (const QString& extension : RealLocalVideoScanService::videoExtensions) {
        tree.file("all/v." + extension);
        tree.file("all/V2." + extension.toUpper());
        accepted << "all/v." + extension << "all/V2." + extension.toUpper();
    }
    // file() returns the full path; cutting the root's length plus one for the slash leaves the
    // relative name, such as "exact.mp4".
    accepted << tree.file("exact.mp4", floor).mid(tree.path().size() + 1)
             << tree.file("Clip.MP4", floor + 1).mid(tree.path().size() + 1)
             << tree.file("a.b.webm").mid(tree.path().size() + 1)
             << tree.file(".mkv").mid(tree.path().size() + 1);
    // Only "small.mp4" is too small. The others are three times the minimum, so nothing but their
    // names can rule them out: no extension, an empty one, one that is not listed, or no dot at
    // all.
    for (const char* ignored : {"small.mp4", "clip", "clip.", "notes.txt", "stream.ts", "mp4"})
        tree.file(QLatin1String(ignored),
                  QLatin1String(ignored) == QLatin1String("small.mp4") ? floor - 1 : floor * 3);
    // A folder without videos is entered and counted but gets no entry in the results, unless it
    // is a held folder.
    const QString empty = tree.dir("no videos here");

    const Walk result = walk({tree.path()});
    QStringList expected;
    for (const QString& relative : accepted)
        expected.append(tree.path(relative));
    expected.sort();
    EXPECT_EQ(result.paths(), expected);
    for (const auto& [folder, names] : result.folders())
        EXPECT_NE(folder, empty);
    EXPECT_EQ(result.complete.videosFound, expected.size());
    // Each accepted file has the minimum size except "Clip.MP4", which is one byte larger.
    EXPECT_EQ(result.complete.totalBytes, floor * expected.size() + 1);
    // The root, "all" and "no videos here".
    EXPECT_EQ(result.complete.directoriesEntered, 3);

    const auto clip = std::find_if(result.complete.results.cbegin(), result.complete.results.cend(),
                                   [&](const FolderVideos& f) { return f.folder == tree.path(); });
    ASSERT_NE(clip, result.complete.results.cend());
    const auto found = std::find_if(clip->entries.cbegin(), clip->entries.cend(),
                                    [](const LocalVideoEntry& e) { return e.name == "Clip.MP4"; });
    ASSERT_NE(found, clip->entries.cend());
    const LocalVideoEntry& entry = *found;
    EXPECT_EQ(entry.name, "Clip.MP4");
    EXPECT_EQ(entry.path, tree.path("Clip.MP4"));
    EXPECT_EQ(entry.id, entry.path);
    EXPECT_EQ(entry.folder, tree.path());
    // The extension is stored in small letters and without its dot, while name and path keep the
    // spelling on disk.
    EXPECT_EQ(entry.extension, "mp4");
    EXPECT_EQ(entry.sizeBytes, floor + 1);
    EXPECT_EQ(entry.modified, QFileInfo(entry.path).lastModified());
    // The walk does not open the videos, so the fields that need their content stay unset.
    EXPECT_FALSE(entry.duration || entry.durationSeconds || entry.resolution);
}

// Skip names match by exact case: "build" is passed over and "Build" is walked. A leading dot
// rules out folders but not files, which is why "keep/.dotted.mp4" is found.
TEST(VideoTreeWalker, skipsNamedAndDottedSubdirectoriesButNeverARoot) {
    Tree tree;
    for (const char* skipped : {"build", "$Recycle.Bin", "$RECYCLE.BIN", "node_modules",
                                "Program Files (x86)", ".hidden", ".git", "keep/lost+found", "keep/.cache"})
        tree.file(QLatin1String(skipped) + "/deep/v.mp4");
    tree.file("Build/b.mp4");
    tree.file("Node_Modules/n.mp4");
    tree.file("keep/k.mp4");
    tree.file("keep/.dotted.mp4");
    // This one stays out even when "build" itself is a root, because "Cache" is a skipped name of
    // its own below it.
    tree.file("build/Cache/c.mp4");

    EXPECT_EQ(walk({tree.path()}).paths(),
              QStringList({tree.path("Build/b.mp4"), tree.path("Node_Modules/n.mp4"),
                           tree.path("keep/.dotted.mp4"), tree.path("keep/k.mp4")}));
    // A root is walked whatever its name; its subdirectories are checked as usual.
    tree.file("build/direct.mp4");
    tree.file(".hidden/direct.mp4");
    EXPECT_EQ(walk({tree.path("build"), tree.path(".hidden")}).paths(),
              QStringList({tree.path(".hidden/deep/v.mp4"), tree.path(".hidden/direct.mp4"),
                           tree.path("build/deep/v.mp4"), tree.path("build/direct.mp4")}));
}

// Held folders are confirmed or dropped only where the walk itself would go.
TEST(VideoTreeWalker, heldFoldersThatAreEmptyOrGoneAreReported) {
    Tree tree;
    // Still holds a video, so it is reported with its entry and is neither empty nor gone.
    tree.file("kept/k.mp4");
    tree.dir("emptied");
    tree.file("build/skipped.mp4");
    tree.file("elsewhere/real/e.mp4");
    // The held path "linked" exists only as a link, which the walk does not follow, so nothing may
    // be said about it. The same goes for the skipped "build" and for everything under ".hidden".
    ASSERT_TRUE(QFile::link(tree.path("elsewhere/real"), tree.path("linked")));
    // Empty as well but not held, so it must not be reported.
    tree.dir("unlisted");
    // "kept-not/x" begins with the same text as "kept" without lying inside it, so a comparison of
    // bare prefixes would give the wrong answer. "missing-root" is both a root and a held folder,
    // and is reported gone along with the folder below it.
    const QStringList held = {
        tree.path("kept"),           tree.path("emptied"),     tree.path("gone"),   tree.path("gone/deeper"),
        tree.path("kept-not/x"),     tree.path("build"),       tree.path("linked"), tree.path(".hidden/gone"),
        tree.path("missing-root/a"), tree.path("missing-root")};
    // Reporting after every listed directory spreads the findings over many reports, so the lists
    // are gathered from all of them.
    const Walk walked = walk({tree.path(), tree.path("missing-root")}, 1, {}, held);
    QStringList empty, gone;
    QList<ScanProgress> reports = walked.progress;
    // The final result is added as an ordinary report, because folders may turn out empty or gone
    // as late as the end of the walk.
    reports.append(walked.complete);
    for (const ScanProgress& report : reports) {
        gone.append(report.gone);
        for (const FolderVideos& folder : report.results)
            if (folder.entries.isEmpty())
                empty.append(folder.folder);
    }
    gone.sort();
    EXPECT_EQ(empty, QStringList({tree.path("emptied")}));
    EXPECT_EQ(gone, QStringList({tree.path("gone"), tree.path("gone/deeper"), tree.path("kept-not/x"),
                                 tree.path("missing-root"), tree.path("missing-root/a")}));
    EXPECT_EQ(walked.paths(), QStringList({tree.path("elsewhere/real/e.mp4"), tree.path("kept/k.mp4")}));
}

TEST(VideoTreeWalker, listsEachFolderSortedByNameIgnoringCase) {
    Tree tree;
    for (const char* name : {"b.mp4", "A.mp4", "c.MKV", "a2.avi", "B0.mov"})
        tree.file(QLatin1String(name));
    const auto folders = walk({tree.path()}).folders();
    ASSERT_EQ(folders.size(), 1);
    // The dot sorts before digits, so "A.mp4" precedes "a2.avi" and "b.mp4" precedes "B0.mov".
    // With case counted, "B0.mov" would come before "a2.avi".
    EXPECT_EQ(folders.first().second, QStringList({"A.mp4", "a2.avi", "b.mp4", "B0.mov", "c.MKV"}));
}

TEST(VideoTreeWalker, followsNoLinksAndWalksNoDirectoryTwice) {
    Tree tree;
    const QString real = tree.file("real/movie.mp4");
    tree.file("real/sub/inner.mp4");
    ASSERT_EQ(symlink(real.toUtf8(), tree.path("real/link.mp4").toUtf8()), 0);
    ASSERT_EQ(symlink(tree.path("real").toUtf8(), tree.path("dirlink").toUtf8()), 0);
    // Points back up to "real", so a walk that followed it would never finish.
    ASSERT_EQ(symlink("..", tree.path("real/sub/loop").toUtf8()), 0);
    ASSERT_EQ(symlink("/nonexistent/x.mkv", tree.path("dangling.mkv").toUtf8()), 0);

    const Walk once = walk({tree.path()});
    const QStringList expected = {real, tree.path("real/sub/inner.mp4")};
    EXPECT_EQ(once.paths(), expected);
    // The root, "real" and "real/sub"; "dirlink" is not entered.
    EXPECT_EQ(once.complete.directoriesEntered, 3);

    // Overlapping roots: the subtree of a root met again is not walked again, and a
    // root given as a link is walked as the folder it names.
    const Walk overlapping =
        walk({tree.path("real/sub"), tree.path(), tree.path("real"), tree.path("dirlink")});
    EXPECT_EQ(overlapping.paths(), expected);
    // "real/sub" is walked first as a root. The tree's root then reaches "real" and leaves out its
    // "sub", and the last two roots add nothing, so the totals equal those of the single walk.
    EXPECT_EQ(overlapping.complete.videosFound, 2);
    EXPECT_EQ(overlapping.complete.directoriesEntered, 3);
}

TEST(VideoTreeWalker, oddNamesAreWalkedOrSkippedWithoutHarm) {
    Tree tree;
    const QByteArray base = QFile::encodeName(tree.path());
    // The bytes 0xff and 0xfe never occur in UTF-8, so these names cannot be written as a QString
    // and are made with system calls on raw bytes.
    for (const QByteArray& bad : {QByteArray("/bad\xff.mp4"), QByteArray("/bad\xfe dir")}) {
        if (bad.endsWith(".mp4")) {
            const int fd = ::open((base + bad).constData(), O_CREAT | O_WRONLY, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, floor), 0);
            ::close(fd);
        } else {
            ASSERT_EQ(mkdir((base + bad).constData(), 0755), 0);
            // The file's own name is valid, but its path runs through a folder whose name is not,
            // so it is left out too.
            const int fd = ::open((base + bad + "/inside.mp4").constData(), O_CREAT | O_WRONLY, 0644);
            ASSERT_EQ(ftruncate(fd, floor), 0);
            ::close(fd);
        }
    }
    // Valid names that invite mistakes: a line break, a leading dash, a backslash that is an
    // ordinary character on Linux, text beyond ASCII, and a folder named like an option.
    const QStringList odd = {tree.file("line\nbreak.mp4"), tree.file("-rf.mp4"), tree.file("back\\slash.mkv"),
                             tree.file(QString::fromUtf8("東京 café.mov")), tree.file("--/x.mp4")};
    QStringList expected = odd;
    expected.sort();
    const Walk result = walk({tree.path()});
    EXPECT_EQ(result.paths(), expected);
    // The joined path looks the same whether a backslash was kept in the name or taken for a
    // separator, so the entry's name is checked by itself.
    bool sawBackslashName = false;
    for (const auto& [folder, names] : result.folders())
        sawBackslashName = sawBackslashName || names.contains("back\\slash.mkv");
    EXPECT_TRUE(sawBackslashName);
}

// Permission checks follow the file-system user and group ids, which Linux keeps
// per thread: as root, the walk on this thread runs as nobody.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() {
        // Without root there is nothing to change; _previousUser stays -1 and tells the destructor
        // to do nothing.
        if (geteuid() != 0)
            return;
        // Both calls return the id that was in force before, which is kept for the destructor.
        // 65534 is the usual id of nobody.
        _previousGroup = int(syscall(SYS_setfsgid, 65534));
        // When this id leaves 0, Linux also takes away the thread's power to bypass file
        // permissions; setting it back to 0 restores that.
        _previousUser = int(syscall(SYS_setfsuid, 65534));
    }
    ~AsUnprivilegedUser() {
        if (_previousUser < 0)
            return;
        syscall(SYS_setfsuid, _previousUser);
        syscall(SYS_setfsgid, _previousGroup);
    }

private:
    int _previousUser = -1;
    int _previousGroup = -1;
};

TEST(VideoTreeWalker, anUnreadableDirectoryIsSkippedSilently) {
    Tree tree;
    tree.file("locked/secret.mp4");
    tree.file("locked/sub/deeper.mp4");
    tree.file("open/fine.mp4");
    // The folder can be passed through but not listed, so the walk has no means of learning this
    // name.
    tree.file("unlisted/seen.mp4");
    ASSERT_TRUE(QFile::setPermissions(tree.path("locked"), {}));
    // Searchable but not listable.
    ASSERT_TRUE(QFile::setPermissions(tree.path("unlisted"), QFile::ExeOwner | QFile::ExeOther));
    Walk result;
    {
        // Confined to the block: the rights below must be restored with the original ids, since
        // nobody does not own these folders.
        AsUnprivilegedUser nobody;
        result = walk({tree.path()});
    }
    // Without these rights the temporary folder could not be removed when the test ends.
    QFile::setPermissions(tree.path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(tree.path("unlisted"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(result.paths(), QStringList({tree.path("open/fine.mp4")}));
}

TEST(VideoTreeWalker, aTreeThatVanishesDuringTheWalkEndsItQuietly) {
    Tree tree;
    QStringList created;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 3; ++j)
            created << tree.file(QStringLiteral("d%1/e%2/v.mp4").arg(i).arg(j));
    int reports = 0;
    const Walk result = walk({tree.path()}, 1, [&](const ScanProgress&) {
        // The hook runs inside the walk, between two directories, so the tree disappears while
        // folders are still waiting to be visited.
        if (++reports == 2)
            QDir(tree.path()).removeRecursively();
    });
    const QStringList found = result.paths();
    // How far the walk gets depends on what it had read before the removal, so only bounds are
    // checked: something, but not all 30 files.
    EXPECT_GE(found.size(), 1);
    EXPECT_LT(found.size(), created.size());
    for (const QString& path : found)
        EXPECT_TRUE(created.contains(path)) << path.toStdString();
    EXPECT_EQ(result.complete.videosFound, found.size());
}

TEST(VideoTreeWalker, reportsWhatWasFoundSinceTheLastReportAndStopsWhenAsked) {
    Tree tree;
    // The argument fills both places: d0/v0.mp4 up to d6/v6.mp4.
    for (int i = 0; i < 7; ++i)
        tree.file(QStringLiteral("d%1/v%1.mp4").arg(i));
    const Walk result = walk({tree.path()}, 2);
    // The root and seven subfolders make 8, and one report for every 2 gives 4.
    ASSERT_EQ(result.progress.size(), 4); // 8 listed directories
    qint64 previous = 0;
    for (const ScanProgress& progress : result.progress) {
        // The count is a running total, although the results beside it hold just the new folders.
        EXPECT_GE(progress.videosFound, previous);
        previous = progress.videosFound;
    }
    const auto folders = result.folders();
    // A report that repeated folders from an earlier one would push this above seven.
    EXPECT_EQ(folders.size(), 7);
    EXPECT_EQ(result.paths().size(), 7);
    EXPECT_EQ(result.complete.videosFound, 7);
    EXPECT_EQ(result.complete.directoriesEntered, 8);

    // The question is answered with yes from the fourth time on, which comes before all eight
    // directories can be done.
    int polls = 0;
    VideoTreeWalker stopping(ScanRequest{{tree.path()}, RealLocalVideoScanService::videoExtensions, {}}, 500);
    const ScanComplete stopped = stopping.run({[&] { return ++polls > 3; }, {}});
    EXPECT_LT(stopped.videosFound, 7);
}

// A chain of `depth` nested folders named "d" under `parent`, made relative to each
// folder's handle since the whole path is far longer than a path may be; a video at the
// bottom. Returns false when the chain could not be made.
bool makeChain(const QString& parent, int depth) {
    int current = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; current >= 0 && level < depth; ++level) {
        // The child is opened before its parent is closed, so at most two handles are open however
        // deep the chain gets. A failed step gives -1, which ends the loop and makes the function
        // return false.
        const int next =
            mkdirat(current, "d", 0755) == 0 ? openat(current, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(current);
        current = next;
    }
    if (current < 0)
        return false;
    const int file = openat(current, "bottom.mp4", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    const bool made = file >= 0 && ftruncate(file, floor) == 0;
    ::close(file);
    ::close(current);
    return made;
}

// Lowers the soft open-file limit for its lifetime.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &_previous);
        rlimit lowered = _previous;
        // A limit is never raised: RLIM_INFINITY is the largest value, so std::min keeps the
        // current limit, while 64 lowers it.
        lowered.rlim_cur = std::min(limit, _previous.rlim_cur);
        // The hard limit stays as it was, which allows even an unprivileged process to go back to
        // the old soft limit.
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &_previous); }

private:
    rlimit _previous{};
};

TEST(VideoTreeWalker, aVeryDeepTreeIsWalkedToTheBottomAndTheRestStillFinished) {
    struct Case {
        int depth;
        rlim_t openFiles;
    };
    // Deeper than a thread's stack holds by recursion; deeper than the open-file limit.
    for (const Case& c : {Case{16000, RLIM_INFINITY}, Case{3000, 64}}) {
        SCOPED_TRACE(c.depth);
        Tree tree;
        // The folders "a" and "c" lie on either side of "b" by name, so the test shows that the
        // deep branch costs the walk none of its neighbours.
        const QString before = tree.file("a/before.mp4");
        ASSERT_TRUE(makeChain(tree.dir("b"), c.depth));
        const QString after = tree.file("c/after.mp4");
        Walk result;
        {
            // The limit holds for the whole process, so it begins after the tree is built and ends
            // before the clean-up starts another program.
            const OpenFileLimit limit(c.openFiles);
            // On a thread of its own, as the scan worker runs it.
            QThread* thread = QThread::create([&] { result = walk({tree.path()}); });
            thread->start();
            // `result` is written by the other thread through a reference, so it must not be read
            // before the thread has ended.
            thread->wait();
            delete thread;
        }
        // At depth 16000 this text has over 32000 characters, far beyond the 4096 a path may have
        // on Linux, so it can be compared but not opened.
        QString bottom = tree.path("b");
        for (int level = 0; level < c.depth; ++level)
            bottom += QStringLiteral("/d");
        bottom += QStringLiteral("/bottom.mp4");
        EXPECT_EQ(result.paths(), QStringList({before, bottom, after}));
        // The nested folders plus the root, "a", "b" and "c": 16004 in the first case.
        EXPECT_EQ(result.complete.directoriesEntered, c.depth + 4);
        // Removes what a path-based removal cannot reach.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), tree.path()});
    }
}

} // namespace
