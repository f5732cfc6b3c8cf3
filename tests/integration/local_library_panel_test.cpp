// The local library panel over the real scanner and thumbnail service, on a tree
// of files made by the test.
#include "screens/home/local_library_panel_state.h"
#include "screens/home/local_video_sort_model.h"

#include "support/await_task.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using VideoArea = LocalLibraryPanelState::VideoArea;
// Short delays keep the waits brief, yet a burst of calls made without returning to the event loop
// still falls within one delay.
constexpr LibraryPanelTiming kFast{.searchDebounce = std::chrono::milliseconds(30),
                                   .metadataDebounce = std::chrono::milliseconds(30)};

// Holds what a panel needs, but leaves making the panel to each test, so that files, drives or
// another scanner can be put in place first. The panel gets plain pointers to the scanner, the
// thumbnail service and the dialogs; the fixture owns them all and must let the panel go first.
class LocalLibraryPanelTest : public ::testing::Test {
protected:
    QTemporaryDir tree;
    QTemporaryDir cache;
    // Read by the scanner's probe each time it runs, so a test can fill it after SetUp. Tests that
    // need drives do so before makePanel().
    QList<StorageDrive> drives;
    std::unique_ptr<ThumbnailService> thumbnails;
    std::unique_ptr<RealLocalVideoScanService> scanner;
    ScriptedDialogs dialogs;
    std::unique_ptr<LocalLibraryPanelState> panel;
    // Messages the panel asks to show, in order of arrival.
    QStringList snackBar;

    void SetUp() override {
        ThumbnailService::Options options;
        options.cacheDir = cache.path();
        thumbnails = std::make_unique<ThumbnailService>(options);
        ScanServiceOptions scanOptions;
        // Replaces the probing of the machine's own drives, so that no test depends on what is
        // mounted there.
        scanOptions.probeDrives = [this] { return drives; };
        scanner = std::make_unique<RealLocalVideoScanService>(*thumbnails, scanOptions);
    }

    void TearDown() override {
        // The panel holds a plain pointer to the scanner, so it goes before the scanner is shut
        // down.
        panel.reset();
        scanner->dispose();
    }

    // A sparse file that passes the scanner's size floor.
    QString file(const QString& relative) {
        const QString target = tree.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile f(target);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a string does not allow. Resizing sets the length without writing data, so
        // hundreds of these files cost little.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(200000));
        return target;
    }
    // Numbers are padded to three digits so that name order equals number order: clip002 comes
    // before clip010. That holds for up to 1000 files, and the paging tests depend on it.
    void files(int count, const QString& folder = "clips") {
        for (int i = 0; i < count; ++i)
            file(QString("%1/clip%2.mp4").arg(folder).arg(i, 3, 10, QChar('0')));
    }

    // The panel as the view makes it, once its own first scan has ended.
    LocalLibraryPanelState& makePanel() {
        panel = std::make_unique<LocalLibraryPanelState>(kFast);
        // QML calls classBegin() before it sets the properties and componentComplete() after the
        // last one. The same order is kept by hand here, so the panel has its services by the time
        // it starts work.
        panel->classBegin();
        panel->setScanService(scanner.get());
        panel->setThumbnailService(thumbnails.get());
        panel->setDialogs(&dialogs);
        panel->componentComplete();
        QObject::connect(panel.get(), &LocalLibraryPanelState::showAppSnackBar,
                         [this](const QString& text) { snackBar.append(text); });
        // Without this wait the panel's own first scan could overlap the scan a test starts and
        // reload the grid in the middle of its checks.
        EXPECT_TRUE(waitUntil([&] { return !panel->initialScanRunning(); }));
        return *panel;
    }

    // Scans `folder` of the tree and waits until the panel has reloaded.
    void scan(const QString& folder = QString()) {
        // The awaited task covers the scanner's part only. The panel follows through signals, so
        // its own flag has to be waited for as well.
        awaitTask(scanner->scanFolder(folder.isEmpty() ? tree.path() : tree.filePath(folder)));
        EXPECT_TRUE(waitUntil([&] { return !panel->scanning(); }));
    }

    // Reads the grid's entries, which leave out the spinner cell, in the grid's own order even
    // when a sort model sits on top.
    QStringList loadedNames() const {
        QStringList names;
        for (const LocalVideoEntry& entry : panel->videos()->entries())
            names.append(entry.name);
        return names;
    }
};

// With no drives, no remembered library and no folder scanned, the panel has nothing to show, and
// the count line is empty instead of saying "0 videos".
TEST_F(LocalLibraryPanelTest, StartsEmptyAndOffersAScan) {
    LocalLibraryPanelState& p = makePanel();
    EXPECT_EQ(p.videoArea(), VideoArea::EmptyLibrary);
    EXPECT_EQ(p.countLine(), "");
    EXPECT_EQ(p.lastScanText(), "Never");
    EXPECT_EQ(p.videoCountText(), "0");
}

// The library of the last run is on screen before any walk, and entries the walk
// finds gone leave the grid row by row while the other cells stay.
TEST_F(LocalLibraryPanelTest, TheRememberedLibraryShowsAtOnceAndTheWalkRemovesWhatWent) {
    QTemporaryDir memory;
    ScanServiceOptions options;
    options.probeDrives = [this] { return drives; };
    options.memoryFile = memory.filePath("library.memory");
    files(3, "kept");
    file("gone/old.mp4");
    // This service plays the part of the previous run: it scans four files and leaves them in the
    // memory file. It is gone before the second service is given that file.
    auto last = std::make_unique<RealLocalVideoScanService>(*thumbnails, options);
    awaitTask(last->scanFolder(tree.path()));
    last.reset();
    // Deleted only after that scan, so the memory still lists old.mp4 while the disk no longer has
    // it.
    ASSERT_TRUE(QDir(tree.filePath("gone")).removeRecursively());

    // Reports progress after every step, so that the removal can reach the grid while the walk is
    // still going on.
    options.progressEvery = 1;
    // Takes the place of the scanner from SetUp. It has to happen before makePanel(), which hands
    // the panel a plain pointer.
    scanner = std::make_unique<RealLocalVideoScanService>(*thumbnails, options);
    LocalLibraryPanelState& p = makePanel();
    EXPECT_TRUE(waitUntil([&] { return p.loadedCount() == 4; }));
    EXPECT_EQ(loadedNames(), QStringList({"clip000.mp4", "clip001.mp4", "clip002.mp4", "old.mp4"}));
    EXPECT_EQ(p.videoArea(), VideoArea::Grid);
    EXPECT_EQ(p.countLine(), "4 videos discovered");

    // As the walk passes, the gone entry goes; the other cells stay to its end.
    QStringList events;
    // Both connections write to one list, so it shows the order of the changes as well as their
    // kind. The panel is their context object, which ends them together with it.
    QObject::connect(p.videos(), &QAbstractItemModel::rowsRemoved, panel.get(),
                     [&](const QModelIndex&, int first, int last) {
                         events.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
                     });
    QObject::connect(p.videos(), &QAbstractItemModel::modelReset, panel.get(),
                     [&] { events.append(QStringLiteral("reset")); });
    awaitTask(scanner->scanFolder(tree.path()));
    ASSERT_FALSE(events.isEmpty());
    // Row 3 is old.mp4, the fourth entry by name. Its removal has to be the first change the grid
    // reports.
    EXPECT_EQ(events.first(), "removed 3-3");
    EXPECT_TRUE(waitUntil([&] { return !p.scanning(); }));
    EXPECT_EQ(loadedNames(), QStringList({"clip000.mp4", "clip001.mp4", "clip002.mp4"}));
    EXPECT_EQ(p.countLine(), "3 videos discovered");
    EXPECT_FALSE(events.contains("reset"));
}

// Refreshing in place removes and inserts rows and keeps the rest of the cells.
TEST_F(LocalLibraryPanelTest, TheGridFollowsChangesRowByRow) {
    // Works on the grid model alone, without a scan, so that the signals counted come from these
    // calls only.
    LocalVideoGridModel model;
    auto entries = [](const QStringList& names) {
        QList<LocalVideoEntry> list;
        for (const QString& name : names)
            list.append(LocalVideoEntry{.id = "/v/" + name, .name = name, .path = "/v/" + name});
        return list;
    };
    model.replace(entries({"a", "b", "c", "d"}), false);
    model.setSelected("/v/b", true);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // From a, b, c, d to a, bb, d, e: b and c are neighbours and leave in one step, then bb goes
    // in before d and e after it. The `true` says that more entries remain, which adds the spinner
    // as a fifth row.
    model.refresh(entries({"a", "bb", "d", "e"}), true);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(removed.count(), 1);  // b and c, one run
    EXPECT_EQ(inserted.count(), 3); // bb, e, and the spinner cell
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(1), LocalVideoGridModel::NameRole), "bb");
    // b was selected and has left the grid, so its selection must go too, or an action could still
    // reach a video that is no longer shown.
    EXPECT_TRUE(model.selectedPaths().isEmpty());
    // Kept rows in another order: all cells are replaced.
    model.refresh(entries({"d", "a"}), false);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(LocalLibraryPanelTest, PagesOfAHundredToTheEndWithASpinnerCellWhileMoreRemain) {
    files(250);
    LocalLibraryPanelState& p = makePanel();
    scan();
    LocalVideoGridModel* grid = p.videos();
    EXPECT_EQ(p.videoArea(), VideoArea::Grid);
    EXPECT_EQ(p.loadedCount(), 100);
    EXPECT_EQ(p.totalCount(), 250);
    EXPECT_TRUE(p.hasMore());
    // 100 loaded entries plus the spinner, which takes row 100, just after the last video.
    ASSERT_EQ(grid->rowCount(), 101);
    EXPECT_TRUE(grid->index(100).data(LocalVideoGridModel::SpinnerRole).toBool());
    EXPECT_EQ(grid->index(99).data(LocalVideoGridModel::NameRole), "clip099.mp4");
    EXPECT_EQ(p.countLine(), "250 videos discovered");
    EXPECT_EQ(p.videoCountText(), "250");
    EXPECT_NE(p.lastScanText(), "Never");

    // Scrolling loads the next page only within 300 pixels of the end.
    QSignalSpy resets(grid, &QAbstractItemModel::modelReset);
    // 1301 - 1000 leaves 301 pixels, one too many. The next call leaves exactly 300, which is
    // enough to load a page.
    p.onScroll(1000, 1301);
    EXPECT_EQ(p.loadedCount(), 100);
    p.onScroll(1001, 1301);
    EXPECT_EQ(p.loadedCount(), 200);
    EXPECT_EQ(grid->rowCount(), 201);
    // The last page holds only the 50 entries that remain. With nothing left to load the spinner
    // goes as well, so rows and entries are equal again.
    p.onScroll(5000, 5000);
    EXPECT_EQ(p.loadedCount(), 250);
    EXPECT_FALSE(p.hasMore());
    EXPECT_EQ(grid->rowCount(), 250);
    EXPECT_EQ(loadedNames().last(), "clip249.mp4");
    // Scrolling at the end with everything loaded must change nothing.
    p.onScroll(5000, 5000);
    EXPECT_EQ(p.loadedCount(), 250);
    EXPECT_EQ(resets.size(), 0) << "pages are appended, not rebuilt";
}

// A full page alone does not mean that more follow. With exactly 100 videos there must be no
// spinner, and no note about entries not yet loaded.
TEST_F(LocalLibraryPanelTest, ExactlyOnePageHasNoMore) {
    files(100);
    LocalLibraryPanelState& p = makePanel();
    scan();
    EXPECT_EQ(p.loadedCount(), 100);
    EXPECT_FALSE(p.hasMore());
    EXPECT_EQ(p.videos()->rowCount(), 100);
    EXPECT_EQ(p.selectAllNote(), "");
}

TEST_F(LocalLibraryPanelTest, ABurstOfTypingRunsOneSearch) {
    files(5);
    file("other/holiday.mkv");
    file("other/Holiday Trip.mp4");
    LocalLibraryPanelState& p = makePanel();
    scan();
    QSignalSpy resets(p.videos(), &QAbstractItemModel::modelReset);
    // The loop does not return to the event loop, so the delay cannot run out between two edits.
    // Only the last text is searched, with its outer spaces removed.
    for (const char* text : {"h", "ho", "hol", "holi", " holiday "})
        p.onSearchChanged(text);
    EXPECT_EQ(resets.size(), 0);
    // A model reset is the sign that a search has replaced the grid, so the number of resets is
    // the number of searches run.
    ASSERT_TRUE(waitUntil([&] { return resets.size() == 1; }));
    EXPECT_EQ(p.searchQuery(), "holiday");
    EXPECT_FALSE(p.isSearching());
    // Matching ignores case: "holiday" finds "Holiday Trip.mp4" too.
    EXPECT_EQ(loadedNames(), QStringList({"Holiday Trip.mp4", "holiday.mkv"}));
    EXPECT_EQ(p.countLine(), "2 results for \"holiday\"");

    p.onSearchChanged("zebra");
    ASSERT_TRUE(waitUntil([&] { return resets.size() == 2; }));
    EXPECT_EQ(p.videoArea(), VideoArea::EmptySearch);
    EXPECT_EQ(p.noMatchesText(), "No videos match \"zebra\"");
    EXPECT_EQ(p.countLine(), "0 results for \"zebra\"");

    // Clearing the field goes back to everything.
    p.onSearchChanged("");
    ASSERT_TRUE(waitUntil([&] { return resets.size() == 3; }));
    // The five clips and the two files in `other`.
    EXPECT_EQ(p.loadedCount(), 7);
    EXPECT_EQ(p.countLine(), "7 videos discovered");
}

TEST_F(LocalLibraryPanelTest, AScanEndingDuringASearchReloadsTheSearch) {
    file("a/cat one.mp4");
    file("a/dog.mp4");
    LocalLibraryPanelState& p = makePanel();
    scan();
    p.onSearchChanged("cat");
    ASSERT_TRUE(waitUntil([&] { return p.searchQuery() == "cat" && p.loadedCount() == 1; }));
    file("b/cat two.mp4");
    file("b/bird.mp4");
    // Only `b` is scanned, yet the match from `a` stays: the reload runs the current query over
    // the whole library, which leaves out dog.mp4 and bird.mp4.
    scan("b");
    EXPECT_EQ(loadedNames(), QStringList({"cat one.mp4", "cat two.mp4"}));
}

TEST_F(LocalLibraryPanelTest, DriveFilterCombinesWithTheSearchAndTogglesBackToAllDrives) {
    file("a/cat.mp4");
    file("a/dog.mp4");
    // The root of D: lies inside that of "/".
    drives = {{"/", tree.path()}, {"D:", tree.filePath("a")}};
    LocalLibraryPanelState& p = makePanel();
    scan();
    EXPECT_EQ(p.driveLabels(), QStringList({"/", "D:"}));
    p.onSearchChanged("cat");
    ASSERT_TRUE(waitUntil([&] { return p.searchQuery() == "cat"; }));

    p.chooseDrive("/");
    EXPECT_EQ(p.selectedDriveLabel(), "/");
    // dog.mp4 is on the same drive but stays out, so choosing a drive narrows the search and does
    // not replace it.
    EXPECT_EQ(loadedNames(), QStringList({"cat.mp4"}));
    // The same chip again returns to all drives.
    p.chooseDrive("/");
    EXPECT_EQ(p.selectedDrive(), std::nullopt);
    EXPECT_EQ(loadedNames(), QStringList({"cat.mp4"}));
}

TEST_F(LocalLibraryPanelTest, ADriveWithoutKnownVideosIsScannedOrReportedMissing) {
    file("a/clip.mp4");
    // The folder for E: is never created, which stands for a drive that has been taken out.
    drives = {{"/", tree.path()}, {"D:", tree.filePath("a")}, {"E:", tree.filePath("unplugged")}};
    LocalLibraryPanelState& p = makePanel();
    // Created after makePanel(), so the panel's own first scan is not counted as the one that
    // choosing a drive starts.
    QSignalSpy stats(scanner.get(), &RealLocalVideoScanService::statsChanged);

    // Nothing is labelled D: on this machine, so the filter stays empty, but its
    // root is scanned.
    awaitTask(p.onDriveSelected(QString("D:")));
    // Looks for a report with `isScanning` set at any point, because the scan has already ended
    // when the task returns.
    EXPECT_TRUE(std::any_of(stats.cbegin(), stats.cend(), [](const QList<QVariant>& s) {
        return s.at(0).value<LibraryScanStats>().isScanning;
    }));
    EXPECT_EQ(scanner->getAllVideos(10, 0).totalCount, 1);
    EXPECT_TRUE(snackBar.isEmpty());

    awaitTask(p.onDriveSelected(QString("E:")));
    EXPECT_EQ(snackBar, QStringList({"Drive E: is not available"}));
    // The filter moves to E: even though the drive is missing, so the area is empty while the
    // scanner still knows the clip.
    EXPECT_EQ(p.videoArea(), VideoArea::EmptyLibrary);
}

TEST_F(LocalLibraryPanelTest, SelectAllCoversTheLoadedEntriesAndTogglesOff) {
    files(250);
    LocalLibraryPanelState& p = makePanel();
    scan();
    p.toggleSelectionMode();
    EXPECT_EQ(p.selectionSummary(), "0 videos selected");
    EXPECT_FALSE(p.allLoadedSelected());

    // 250 videos are known but only the first page is loaded, so 100 get selected and the note has
    // to say so.
    p.selectAllVisible();
    EXPECT_EQ(p.selectedCount(), 100);
    EXPECT_TRUE(p.allLoadedSelected());
    EXPECT_EQ(p.selectionSummary(), "100 videos selected");
    EXPECT_EQ(p.selectAllNote(),
              QString::fromUtf8(
                  "\"Select All\" only covers the 100 loaded so far — scroll down to load more first."));
    EXPECT_TRUE(p.videos()->index(42).data(LocalVideoGridModel::SelectedRole).toBool());

    // The next page is not selected, so "Select All" adds it.
    p.onScroll(10000, 10000);
    EXPECT_FALSE(p.allLoadedSelected());
    p.selectAllVisible();
    EXPECT_EQ(p.selectedCount(), 200);
    // With every loaded entry already selected, the same call clears the selection.
    p.selectAllVisible();
    EXPECT_EQ(p.selectedCount(), 0);

    // A tap toggles one card; leaving selection mode clears the selection.
    p.activate(3);
    EXPECT_EQ(p.selectionSummary(), "1 video selected");
    p.activate(3);
    EXPECT_EQ(p.selectedCount(), 0);
    p.activate(3);
    p.toggleSelectionMode();
    EXPECT_EQ(p.selectedCount(), 0);
}

TEST_F(LocalLibraryPanelTest, TheSelectionGoesToThePlaylistDialogInListOrder) {
    file("a/b.mp4");
    file("a/a.mp4");
    file("a/c.mp4");
    LocalLibraryPanelState& p = makePanel();
    scan();
    p.toggleSelectionMode();
    // Tapped in reverse, c.mp4 before a.mp4, so the result shows that list order decides and not
    // the order of the taps.
    p.activate(2);
    p.activate(0);
    awaitTask(p.addSelectedToPlaylistTask());
    ASSERT_EQ(dialogs.bulkAdditions.size(), 1);
    const QList<PlaylistAddition>& added = dialogs.bulkAdditions.first();
    ASSERT_EQ(added.size(), 2);
    // The path serves as the source key, the title is the name without its extension, and the
    // thumbnail is left empty.
    EXPECT_EQ(added[0].sourceKey, tree.filePath("a/a.mp4"));
    EXPECT_EQ(added[0].title, "a");
    EXPECT_EQ(added[0].thumbnail, "");
    EXPECT_EQ(added[1].title, "c");
    // Handing over the videos ends selection mode. With nothing selected, as below, the mode stays
    // on.
    EXPECT_FALSE(p.selectionMode());

    // Nothing selected: no dialog.
    p.toggleSelectionMode();
    awaitTask(p.addSelectedToPlaylistTask());
    EXPECT_EQ(dialogs.bulkAdditions.size(), 1);
    EXPECT_TRUE(p.selectionMode());
}

TEST_F(LocalLibraryPanelTest, ATapOutsideSelectionModePlaysWithTheLoadedEntriesAsQueue) {
    files(3);
    LocalLibraryPanelState& p = makePanel();
    scan();
    QSignalSpy plays(&p, &LocalLibraryPanelState::playRequested);
    p.activate(1);
    ASSERT_EQ(plays.size(), 1);
    // The signal carries the whole loaded list first and the tapped entry second, so playback can
    // go on from there.
    EXPECT_EQ(plays[0][0].value<QList<LocalVideoEntry>>().size(), 3);
    EXPECT_EQ(plays[0][1].value<LocalVideoEntry>().name, "clip001.mp4");
    // Only three entries are loaded, so position 7 is out of range and must be ignored.
    p.activate(7);
    EXPECT_EQ(plays.size(), 1);
}

TEST_F(LocalLibraryPanelTest, ScanningAllDrivesAsksFirst) {
    file("a/home.mp4");
    file("drive/far.mp4");
    drives = {{"/", tree.filePath("drive")}};
    LocalLibraryPanelState& p = makePanel();
    // Only `a` is scanned, and it lies outside the root of the one drive. Whether far.mp4 turns up
    // therefore depends on the answer in the dialog alone.
    scan("a");

    dialogs.scanAllDrivesAnswer = false;
    awaitTask(p.scanAllDrivesTask());
    EXPECT_EQ(dialogs.scanAllDrivesAsked, 1);
    EXPECT_EQ(scanner->getAllVideos(10, 0).totalCount, 1) << "the refresh rescans what was scanned";

    dialogs.scanAllDrivesAnswer = true;
    awaitTask(p.scanAllDrivesTask());
    EXPECT_EQ(dialogs.scanAllDrivesAsked, 2);
    // The drive scan adds far.mp4 and keeps home.mp4, although that is outside the drive. The
    // panel may reload a little after the task ends, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return p.loadedCount() == 2; }));
    EXPECT_EQ(loadedNames(), QStringList({"far.mp4", "home.mp4"}));
}

} // namespace

TEST(LocalVideoSortModel, OrdersByEachFieldBothWaysWithMissingDurationsLast) {
    LocalVideoGridModel grid;
    LocalVideoSortModel sorted;
    // Checks the model's signals and indexes on every change and aborts at the first
    // inconsistency, so each reordering below is tested beyond the names it shows. It is attached
    // before the grid is set in order to see that change too.
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    sorted.setGrid(&grid);
    const QDateTime day(QDate(2026, 3, 1), QTime(9, 0));
    // `daysOld` counts back from `day`, so a larger number means an earlier date: a.mp4, two days
    // old, comes first when dates ascend.
    const auto entry = [&](const QString& name, qint64 size, int daysOld, std::optional<int> seconds) {
        return LocalVideoEntry{.id = "/v/" + name,
                               .name = name,
                               .path = "/v/" + name,
                               .sizeBytes = size,
                               .durationSeconds = seconds,
                               .modified = day.addDays(-daysOld)};
    };
    // In the scanner's name order.
    grid.replace(
        {entry("a.mp4", 300, 2, 60), entry("b.mp4", 100, 0, std::nullopt), entry("c.mp4", 200, 1, 5)},
        /*hasMore=*/true);
    const auto shown = [&] {
        QStringList names;
        for (const LocalVideoEntry& e : sorted.entries())
            names.append(e.name);
        return names;
    };
    using Field = LibrarySort::Field;
    // Sizes, dates and lengths each rank the three files differently from their names, so a field
    // that was ignored would show. b.mp4 has no length and stays last in both directions:
    // descending gives 60, 5, none, not the plain reverse of ascending.
    const struct {
        Field field;
        bool descending;
        QStringList expected;
    } cases[] = {
        {Field::name, false, {"a.mp4", "b.mp4", "c.mp4"}},
        {Field::name, true, {"c.mp4", "b.mp4", "a.mp4"}},
        {Field::dateModified, false, {"a.mp4", "c.mp4", "b.mp4"}},
        {Field::dateModified, true, {"b.mp4", "c.mp4", "a.mp4"}},
        {Field::size, false, {"b.mp4", "c.mp4", "a.mp4"}},
        {Field::size, true, {"a.mp4", "c.mp4", "b.mp4"}},
        {Field::duration, false, {"c.mp4", "a.mp4", "b.mp4"}},
        {Field::duration, true, {"a.mp4", "c.mp4", "b.mp4"}},
    };
    QSignalSpy requests(&sorted, &LocalVideoSortModel::settingsChangeRequested);
    for (const auto& c : cases) {
        sorted.setSortField(int(c.field));
        sorted.setDescending(c.descending);
        EXPECT_EQ(shown(), c.expected) << sorted.order().text().toStdString();
        // The grid was told that more entries remain, so row 3 is the spinner. It takes no part in
        // the sorting.
        EXPECT_TRUE(sorted.index(3, 0).data(LocalVideoGridModel::SpinnerRole).toBool())
            << "the spinner stays last";
    }
    // Each change asks for the settings with the new order; a record given back applies it.
    ASSERT_FALSE(requests.isEmpty());
    // The last case set duration, descending, so the latest request has to carry that pair.
    EXPECT_EQ(requests.constLast().at(0).value<PlaybackSettings>().librarySort,
              (LibrarySort{Field::duration, true}));
    // Default settings bring back names ascending. That is the scanner's own order, so entries can
    // again be loaded page by page.
    sorted.setSettings(PlaybackSettings{});
    EXPECT_EQ(shown(), QStringList({"a.mp4", "b.mp4", "c.mp4"}));
    EXPECT_TRUE(sorted.pagesInScanOrder());
    sorted.sortBy("Size");
    EXPECT_EQ(sorted.sortLabel(), "Size");
    // A label that names no field is ignored and the current order stays.
    sorted.sortBy("Loudness");
    EXPECT_EQ(sorted.sortLabel(), "Size");
}

TEST_F(LocalLibraryPanelTest, AnotherOrderCoversEveryVideoAndPlaysInThatOrder) {
    // Sizes grow against the names, so the largest video is the last one by name.
    for (int i = 0; i < 250; ++i) {
        QFile f(file(QString("clips/clip%1.mp4").arg(i, 3, 10, QChar('0'))));
        // File i gets 200000 + i bytes, so clip249.mp4 is the largest and clip000.mp4 the
        // smallest.
        ASSERT_TRUE(f.resize(200000 + i));
    }
    LocalVideoSortModel sorted;
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    makePanel().setSort(&sorted);
    scan();
    ASSERT_EQ(panel->loadedCount(), 100) << "the name order pages as before";

    sorted.setSortField(int(LibrarySort::Field::size));
    sorted.setDescending(true);
    // Sorting only the first page would put clip099.mp4 on top and miss the larger files behind
    // it. An order other than the scanner's therefore loads everything at once, and no further
    // page remains.
    EXPECT_EQ(panel->loadedCount(), 250);
    EXPECT_FALSE(panel->hasMore());
    ASSERT_EQ(sorted.rowCount(), 250);
    EXPECT_EQ(sorted.index(0, 0).data(LocalVideoGridModel::NameRole), "clip249.mp4");

    QSignalSpy played(panel.get(), &LocalLibraryPanelState::playRequested);
    // Position 0 counts in the sorted order. In the grid underneath it would be clip000.mp4, so
    // the panel has to look the entry up through the sort model and build the queue from it as
    // well.
    panel->activate(0);
    ASSERT_EQ(played.size(), 1);
    const auto queue = played.at(0).at(0).value<QList<LocalVideoEntry>>();
    const auto tapped = played.at(0).at(1).value<LocalVideoEntry>();
    EXPECT_EQ(tapped.name, "clip249.mp4");
    ASSERT_EQ(queue.size(), 250);
    EXPECT_EQ(queue.first().name, "clip249.mp4");
    EXPECT_EQ(queue.last().name, "clip000.mp4");

    // A new scan's first load stays complete under that order.
    scan();
    EXPECT_EQ(panel->loadedCount(), 250);
}
