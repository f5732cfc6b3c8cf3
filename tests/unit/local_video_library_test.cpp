/*
 * Checks the library that holds scanned videos in memory: folder lists are merged in, then read
 * back as pages, searches, drive-filtered views and per-folder entries. The helpers turn bare
 * names into lists through FolderVideos::sorted, so what reaches merge is already in key order.
 * Merging a folder again replaces its list, and several tests do so on purpose to leave replaced
 * entries behind. The larger tests work out the expected result separately with plain Qt strings
 * and compare it with the library's answer.
 */
#include "services/scan/local_video_library.h"
#include "support/page_names.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

// Prints a text in quotes when an expectation fails. It must stay outside the unnamed namespace:
// GoogleTest finds PrintTo through the namespace of the argument's type, which for QString is
// normally the global one.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds an entry without touching the disk. The separator follows the style of the folder:
// "D:\Movies" is joined with a backslash, "d:/lower" with a slash, and a folder that already ends
// in either gets no second one. The path doubles as the id.
LocalVideoEntry entry(const QString& folder, const QString& name) {
    LocalVideoEntry e;
    e.folder = folder;
    e.name = name;
    e.path = folder.endsWith(u'/') || folder.endsWith(u'\\')
                 ? folder + name
                 : folder + (folder.contains(u'\\') ? u'\\' : u'/') + name;
    e.id = e.path;
    e.sizeBytes = 200000;
    // The part after the last dot, or the whole name if it has no dot.
    e.extension = name.section(u'.', -1).toLower();
    return e;
}

// The names may come in any order, since sorted arranges the entries and builds the sort keys that
// belong to them.
FolderVideos folder(const QString& path, const QStringList& names) {
    QList<LocalVideoEntry> entries;
    for (const QString& name : names)
        entries.append(entry(path, name));
    return FolderVideos::sorted(path, entries);
}

TEST(LocalVideoLibrary, pagesAllVideosByNameIgnoringCase) {
    LocalVideoLibrary library;
    QStringList many;
    // Padding to three digits makes name order equal number order, so the page at offset 200 must
    // start with "clip 200.mp4".
    for (int i = 0; i < 250; ++i)
        many.append(QStringLiteral("clip %1.mp4").arg(i, 3, 10, QLatin1Char('0')));
    library.merge({folder("/videos/a", many.mid(0, 120)), folder("/videos/b", many.mid(120))});

    struct Case {
        int offset, limit;
        qsizetype items;
        bool hasMore;
        QString first;
    };
    // A negative offset uses up part of the limit: from -20, a limit of 100 reaches up to 80, so
    // 80 items remain. hasMore fits offset plus limit compared with the total, even on an empty
    // page: 250 - 5 = 245 is below 250, so it is true, while 0 + 250 is not below 250.
    const QList<Case> cases = {{0, 100, 100, true, "clip 000.mp4"},
                               {200, 100, 50, false, "clip 200.mp4"},
                               {250, 100, 0, false, {}},
                               {400, 100, 0, false, {}},
                               {-20, 100, 80, true, "clip 000.mp4"},
                               {10, -5, 0, true, {}},
                               {250, -5, 0, true, {}},
                               {0, 250, 250, false, "clip 000.mp4"}};
    for (const Case& c : cases) {
        const PagedResult page = library.page(c.limit, c.offset, std::nullopt);
        EXPECT_EQ(page.totalCount, 250) << c.offset;
        EXPECT_EQ(page.items.size(), c.items) << c.offset;
        EXPECT_EQ(page.hasMore, c.hasMore) << c.offset;
        // The empty pages have no first name to compare, and first() must not be called on an
        // empty list.
        if (!c.first.isEmpty()) {
            EXPECT_EQ(page.items.first().name, c.first) << c.offset;
        }
    }

    library.merge({folder("/videos/c", {"Zebra.mkv", "apple.MP4", "Banana.avi", "ÉTÉ.mov"})});
    const QStringList firstNames = namesOnPage(library.page(3, 0, std::nullopt));
    EXPECT_EQ(firstNames, QStringList({"apple.MP4", "Banana.avi", "clip 000.mp4"}));
    // There are 254 videos now, so offset 252 gives the last two. "é" starts with a byte above the
    // ASCII range in UTF-8, which puts "ÉTÉ.mov" behind "Zebra.mkv".
    EXPECT_EQ(namesOnPage(library.page(2, 252, std::nullopt)), QStringList({"Zebra.mkv", "ÉTÉ.mov"}));
}

TEST(LocalVideoLibrary, searchMatchesLowerCasedNamesAndKeepsNameOrder) {
    LocalVideoLibrary library;
    library.merge(
        {folder("/v", {"Holiday.MP4", "holiday.mkv", "work.mp4", "Été à Paris.mov", "mp4.avi", "x.Mp4"})});
    // The query may match anywhere in the name, so "mp4.avi" is found as well, and the results
    // come in name order instead of by quality of match.
    EXPECT_EQ(namesOnPage(library.search("MP4", std::nullopt, 100, 0)),
              QStringList({"Holiday.MP4", "mp4.avi", "work.mp4", "x.Mp4"}));
    EXPECT_EQ(namesOnPage(library.search("ÉTÉ À", std::nullopt, 100, 0)), QStringList({"Été à Paris.mov"}));
    EXPECT_EQ(namesOnPage(library.search("day.m", std::nullopt, 100, 0)),
              QStringList({"holiday.mkv", "Holiday.MP4"}));
    // The query is not trimmed; only a blank one gives the empty page.
    EXPECT_EQ(namesOnPage(library.search(" à ", std::nullopt, 100, 0)), QStringList({"Été à Paris.mov"}));
    for (const QString& blank : {QString("   "), QString()}) {
        const PagedResult empty = library.search(blank, std::nullopt, 100, 0);
        EXPECT_TRUE(empty.items.isEmpty());
        EXPECT_EQ(empty.totalCount, 0);
        EXPECT_FALSE(empty.hasMore);
    }
    // Four names match. Offset 1 and limit 2 give the second and third, and as 1 + 2 is below 4
    // there is more to come; totalCount counts the matches before paging.
    const PagedResult paged = library.search("mp4", std::nullopt, 2, 1);
    EXPECT_EQ(namesOnPage(paged), QStringList({"mp4.avi", "work.mp4"}));
    EXPECT_EQ(paged.totalCount, 4);
    EXPECT_TRUE(paged.hasMore);
    // One character longer than the stored name: a match must not run over the end of a name into
    // whatever follows it.
    EXPECT_EQ(library.search("holiday.mp4x", std::nullopt, 100, 0).totalCount, 0);
}

// The search scans all names as one text, many bytes per step: compare it with a
// plain name-by-name check over names and queries of every length.
TEST(LocalVideoLibrary, searchAgreesWithANameByNameCheck) {
    // The fixed seed gives the same names and queries on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // "a" and "b" are listed twice, which makes short queries likely to match. "é" and "Ü" take
    // two bytes in UTF-8, and "Ü" also changes when lowered.
    const QString alphabet = QString::fromUtf8("abcab.-é 4Ü");
    auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(alphabet.at(random.bounded(alphabet.size())));
        return text;
    };
    // Enough names for the text of all names to span several blocks of the scan;
    // a third of the folders are scanned again, leaving blanked names between.
    LocalVideoLibrary library;
    // The reference for the comparison: the latest list of each folder, by folder number.
    QHash<int, QList<LocalVideoEntry>> held;
    for (int f = 0; f < 90; ++f) {
        QStringList folderNames;
        for (int i = 0; i < 60; ++i)
            folderNames.append(randomText(random.bounded(1, 40)) + ".mp4");
        // Rounds 60 to 89 come back to "/f0" to "/f29". Both held and the library must then drop
        // the first list, which leaves 60 folders with 60 names each.
        const FolderVideos videos = folder(QStringLiteral("/f%1").arg(f % 60), folderNames);
        held[f % 60] = videos.entries;
        library.merge({videos});
    }
    QList<LocalVideoEntry> all;
    for (const QList<LocalVideoEntry>& entries : std::as_const(held))
        all.append(entries);
    // Each name is lowered once here instead of once per query. Equal names share an entry, but
    // they still count separately because the check below walks all entries.
    QHash<QString, QString> lowerNames;
    for (const LocalVideoEntry& e : all)
        lowerNames.insert(e.name, e.name.toLower());
    for (int q = 0; q < 300; ++q) {
        const QString query = randomText(random.bounded(1, 20));
        // A blank query gives the empty page by rule, whereas the plain check would find names
        // that contain spaces.
        if (query.trimmed().isEmpty())
            continue;
        QStringList expected;
        for (const LocalVideoEntry& e : all)
            if (lowerNames[e.name].contains(query.toLower()))
                expected.append(e.name);
        const PagedResult found = library.search(query, std::nullopt, 100000, 0);
        ASSERT_EQ(found.totalCount, expected.size()) << query.toStdString();
        QStringList foundNames = namesOnPage(found);
        // The reference list follows the arbitrary order of a QHash, so both sides are sorted.
        // This test therefore says which names are found, not in which order.
        std::sort(expected.begin(), expected.end());
        std::sort(foundNames.begin(), foundNames.end());
        EXPECT_EQ(foundNames, expected) << query.toStdString();
    }
}

TEST(LocalVideoLibrary, driveFilterFollowsTheDriveOfEachPath) {
    // "/media/alice/USB" is expected to count as the drive "USB", so the user name is set to match
    // the path before anything is merged. The variable stays set for later tests in the same
    // process.
    qputenv("USER", "alice");
    LocalVideoLibrary library;
    library.merge({folder("D:\\Movies", {"a.mkv", "b.mkv"}), folder("d:/lower", {"c.mkv"}),
                   folder("C:\\Users\\me", {"d.mkv"}), folder("/home/alice/Videos", {"e.mkv"}),
                   folder("/media/alice/USB", {"f.mkv"}), folder("/mnt/backup/old", {"g.mkv"}),
                   folder("relative/dir", {"h.mkv"})});
    // The drive of a path is given in upper case, so "d:/lower" belongs to "D:", but the filter is
    // compared as it is and "d:" finds nothing. The relative folder falls under none of these
    // drives; its video shows only in the unfiltered total of 8.
    const QList<QPair<QString, QStringList>> cases = {
        {"D:", {"a.mkv", "b.mkv", "c.mkv"}},
        {"C:", {"d.mkv"}},
        {"/", {"e.mkv"}},
        {"USB", {"f.mkv"}},
        {"backup", {"g.mkv"}},
        {"E:", {}},
        {"d:", {}},
    };
    for (const auto& [drive, expected] : cases) {
        const PagedResult page = library.page(100, 0, drive);
        EXPECT_EQ(namesOnPage(page), expected) << drive.toStdString();
        EXPECT_EQ(page.totalCount, expected.size());
        EXPECT_EQ(library.search(".mkv", drive, 100, 0).totalCount, expected.size()) << drive.toStdString();
    }
    // Offset and limit count within the filtered list: "D:" holds a, b and c, so offset 1 gives b
    // and leaves c.
    const PagedResult second = library.page(1, 1, QString("D:"));
    EXPECT_EQ(namesOnPage(second), QStringList({"b.mkv"}));
    EXPECT_TRUE(second.hasMore);
    EXPECT_EQ(library.page(100, 0, std::nullopt).totalCount, 8);
}

TEST(LocalVideoLibrary, aFolderMergedAgainReplacesItsList) {
    LocalVideoLibrary library;
    library.merge({folder("/a", {"old one.mp4", "kept.mp4"}), folder("/b", {"other.mp4"})});
    library.merge({folder("/a", {"kept.mp4", "new.mp4"})});
    EXPECT_EQ(namesOnPage(library.page(100, 0, std::nullopt)),
              QStringList({"kept.mp4", "new.mp4", "other.mp4"}));
    EXPECT_EQ(library.search("old", std::nullopt, 100, 0).totalCount, 0);
    EXPECT_EQ(library.folders(), QStringList({"/a", "/b"}));
    EXPECT_EQ(library.paths(), QStringList({"/a/kept.mp4", "/a/new.mp4", "/b/other.mp4"}));
    library.clear();
    EXPECT_EQ(library.count(), 0);
    EXPECT_TRUE(library.page(100, 0, std::nullopt).items.isEmpty());
}

// The keys are the lower-cased UTF-8 names: ASCII ones are lowered byte by byte,
// so the letters' neighbours ('@', '[', '`', '{') must stay as they are.
TEST(FolderVideos, sortsByLowerCasedNameAndKeepsASortedListAsItIs) {
    const QStringList cases[] = {
        {"Zed.mp4", "a[b].MKV", "@home.mp4", "ÉTÉ.mov", "_x.avi", "B.mp4", "`q.mp4", "{z}.mp4", "b.mp4"},
        {"apple.mp4", "Banana.avi", "clip 1.mp4", "ÉTÉ.mov"}, // already in order
        {},
    };
    for (const QStringList& names : cases) {
        QList<LocalVideoEntry> entries;
        for (const QString& name : names)
            entries.append(entry("/v", name));
        const FolderVideos sorted = FolderVideos::sorted("/v", entries);
        QStringList expected = names;
        // The sort must be stable: "B.mp4" and "b.mp4" have the same key, and the one given first
        // has to stay first.
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return a.toLower().toUtf8() < b.toLower().toUtf8();
        });
        // The sort keys form one byte array in the order of the sorted entries, each key closed by
        // a zero byte. An empty list gives an empty array.
        QByteArray keys;
        for (const QString& name : expected)
            keys.append(name.toLower().toUtf8()).append('\0');
        QStringList got;
        for (const LocalVideoEntry& e : sorted.entries)
            got.append(e.name);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(sorted.sortKeys, keys) << names.join(u',').toStdString();
        EXPECT_EQ(sorted.folder, "/v");
    }
}

// Equal names keep their merge order, also when they fill several runs of the
// name order and one of them in the middle is replaced or taken away.
TEST(LocalVideoLibrary, equalNamesAcrossManyRunsKeepTheirMergeOrder) {
    LocalVideoLibrary library;
    QList<FolderVideos> folders;
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        const QString path = QStringLiteral("/f%1").arg(i);
        folders.append(folder(path, {"Same.mp4"}));
        expected.append(path + "/Same.mp4");
    }
    folders.append(folder("/first", {"a.mp4"}));
    folders.append(folder("/last", {"z.mp4"}));
    library.merge(folders);
    // With two runs or fewer there would be none in the middle to change, and the rest would prove
    // little, so the test stops here.
    ASSERT_GT(library.orderRuns(), 2u);

    // "same.MP4" has the same key as the others but is merged last, so it moves behind all the
    // equal names. The empty list for "/f7" takes its only video away.
    library.merge({folder("/f1500", {"same.MP4"}), folder("/f7", {})});
    expected.removeAll("/f1500/Same.mp4");
    expected.removeAll("/f7/Same.mp4");
    expected.append("/f1500/same.MP4");
    expected.prepend("/first/a.mp4");
    expected.append("/last/z.mp4");

    QStringList paths;
    for (const LocalVideoEntry& e : library.page(10000, 0, std::nullopt).items)
        paths.append(e.path);
    EXPECT_EQ(paths, expected);
    // "/first" takes index 0 and "/f7" is gone, so index 1499 is "/f1499". The page goes on with
    // "/f1501", across the gap that "/f1500" left.
    const PagedResult middle = library.page(3, 1499, std::nullopt);
    ASSERT_EQ(middle.items.size(), 3);
    EXPECT_EQ(middle.items[0].path, expected[1499]);
    // Of the 3000 equal names 2999 are left, so offset 2995 gives four items although five are
    // asked for.
    const PagedResult found = library.search("same", std::nullopt, 5, 2995);
    EXPECT_EQ(found.totalCount, 2999);
    ASSERT_EQ(found.items.size(), 4);
    EXPECT_EQ(found.items.last().path, "/f1500/same.MP4");
}

// Replaced entries are blanked and, once they outnumber the held ones, dropped:
// pages and searches must only ever see the latest lists.
TEST(LocalVideoLibrary, manyRescansKeepPagesAndSearchesRight) {
    QRandomGenerator random(11);
    LocalVideoLibrary library;
    QHash<QString, QStringList> current;
    // Six rounds of three folders with 1500 names merge 27000 entries, of which only the 4500 of
    // the last round stay held. The round number in each name shows which list it came from.
    for (int round = 0; round < 6; ++round) {
        for (const QString& path : {QString("/x"), QString("/y"), QString("/z")}) {
            QStringList folderNames;
            for (int i = 0; i < 1500; ++i)
                folderNames.append(QStringLiteral("v%1 r%2.mp4").arg(random.bounded(100000)).arg(round));
            current[path] = folderNames;
            library.merge({folder(path, folderNames)});
        }
    }
    QStringList expected;
    for (const QStringList& folderNames : std::as_const(current))
        expected.append(folderNames);
    // A plain sort is enough here: these names are lower case throughout, so equal keys mean equal
    // names and their order cannot show.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.toLower().toUtf8() < b.toLower().toUtf8(); });
    const PagedResult all = library.page(100000, 0, std::nullopt);
    EXPECT_EQ(all.totalCount, 4500);
    EXPECT_EQ(namesOnPage(all), expected);
    // Each held name contains " r5.", so this search must equal the whole list cut at the same
    // offset. A hit for " r4." would come from a replaced entry.
    const PagedResult many = library.search(" r5.", std::nullopt, 100, 3000);
    EXPECT_EQ(many.totalCount, 4500);
    EXPECT_EQ(namesOnPage(many), expected.mid(3000, 100));
    EXPECT_EQ(library.search(" r4.", std::nullopt, 100000, 0).totalCount, 0);
    const PagedResult some = library.search("v1", std::nullopt, 50, 10);
    QStringList withV1;
    for (const QString& name : expected)
        if (name.contains("v1"))
            withV1.append(name);
    EXPECT_EQ(some.totalCount, withV1.size());
    EXPECT_EQ(namesOnPage(some), withV1.mid(10, 50));
}

TEST(LocalVideoLibrary, probedMetadataReachesTheEntriesItWasProbedFor) {
    LocalVideoLibrary library;
    library.merge({folder("/a", {"one.mp4", "two.mp4"})});
    const auto metadata = VideoMetadata::fromReported(65, 640, 360);
    // "two.mp4" was at index 1 when probed; a rescan moved it to index 2.
    library.merge({folder("/a", {"a first.mp4", "one.mp4", "two.mp4"})});
    // Index 1 now holds "one.mp4", so the index alone would give the duration to the wrong video.
    // The path decides which entry receives it.
    EXPECT_TRUE(library.applyMetadata("/a", {{1, "/a/two.mp4", metadata}}));
    const QList<LocalVideoEntry> entries = library.entries("/a");
    EXPECT_EQ(entries[2].duration, "01:05");
    EXPECT_EQ(entries[2].durationSeconds, 65);
    EXPECT_EQ(entries[2].resolution, QString::fromUtf8("640×360"));
    EXPECT_FALSE(entries[1].duration);
    // Search results must carry the probed values too, not just the entries read by folder.
    EXPECT_EQ(library.search("two", std::nullopt, 1, 0).items.first().duration, "01:05");

    // A probe without a size keeps the known resolution.
    EXPECT_TRUE(library.applyMetadata("/a", {{2, "/a/two.mp4", VideoMetadata::fromReported(70, 0, 0)}}));
    EXPECT_EQ(library.entries("/a")[2].resolution, QString::fromUtf8("640×360"));
    EXPECT_EQ(library.entries("/a")[2].duration, "01:10");

    // False means that no entry took the metadata: index 0 exists, but no video in the folder has
    // that path. An unknown folder gives the same answer.
    EXPECT_FALSE(library.applyMetadata("/a", {{0, "/a/gone.mp4", metadata}}));
    EXPECT_FALSE(library.applyMetadata("/nowhere", {{0, "/nowhere/one.mp4", metadata}}));
}

} // namespace
