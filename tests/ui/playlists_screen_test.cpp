// The playlists screen, its detail view and the add dialogs over real parts: the
// root's playlist playback on a real library database, the scripted yt-dlp, and a
// small folder tree on disk.
#include "app/playlist_playback.h"
#include "app/video_player_app_state.h"
#include "database/playlist_repository.h"
#include "database/settings_service.h"
#include "screens/playlists/add_to_playlist_dialog_state.h"
#include "screens/playlists/folder_video_scan.h"
#include "screens/playlists/playlist_detail_state.h"
#include "screens/playlists/playlists_screen_state.h"
#include "support/await_task.h"
#include "support/fake_ytdlp.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fills the file with plain letters: the folder scan under test goes by name and size, not by
// content. Missing parent folders are made first, and the file is closed on return, so its full
// size is on disk when a scan follows.
void writeFile(const QString& path, qint64 bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

QStringList titlesOf(const PlaylistListModel* model) {
    QStringList titles;
    for (const PlaylistRow& row : model->rows())
        titles.append(row.title);
    return titles;
}

// Builds the screen on a real root and database for each test. The helpers write through the
// repository directly, past the screen's models, so a test reads results back from the database or
// lets the screen reload. Member order matters: the spy, the screen and the root are destroyed in
// that order, ahead of the dialogs, the fake tool and the services they use.
class PlaylistsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are stored before the root is built, so that it starts from defaults.
        awaitTask(services.settings->saveSettings({}));
        root = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
        screen = std::make_unique<PlaylistsScreenState>();
        // Dialogs and playlists are set before componentComplete(), the call QML itself makes once
        // an object's properties are assigned; here it has to be made by hand.
        screen->setDialogs(&dialogs);
        screen->setPlaylists(root->playlists());
        screen->componentComplete();
        snackBars = std::make_unique<QSignalSpy>(screen.get(), &PlaylistsScreenState::showAppSnackBar);
        // A fatal failure in SetUp() keeps the test body from running, so each test starts with
        // the first load finished.
        ASSERT_TRUE(waitUntil([&] { return !screen->loading(); }));
    }

    // An empty string stands for no message at all, so tests can compare without checking the spy
    // first.
    QString lastSnackBar() const {
        return snackBars->isEmpty() ? QString() : snackBars->constLast().at(0).toString();
    }

    // The rising counter keeps the keys of playlists with one name apart: the first call for
    // "Trip" gives "local:Trip:1". Each video's title is its file name up to the first dot, "a"
    // for "/v/a.mp4".
    qint64 newLocal(const QString& name, const QStringList& keys) {
        const qint64 id =
            awaitTask(repo().createLocalPlaylist(name, "local:" + name + ":" + QString::number(++_keys)));
        for (const QString& key : keys)
            awaitTask(repo().addVideoToPlaylist(id, key, std::nullopt, QFileInfo(key).baseName()));
        return id;
    }
    // The playlist row is stored first because the video rows need its id. Each position is the
    // size of the list before the append, so three videos get 0, 1 and 2.
    qint64 newYoutube(const QString& listId, const QStringList& videoIds) {
        const qint64 id = awaitTask(repo().upsertPlaylist({.youtubePlaylistId = listId, .title = listId}));
        QList<PlaylistVideoRow> rows;
        for (const QString& v : videoIds)
            rows.append({.playlistId = id, .youtubeVideoId = v, .title = v, .position = rows.size()});
        awaitTask(repo().insertPlaylistVideos(id, rows));
        return id;
    }
    // Reads the stored rows, not a model, and writes each as key and position, such as
    // "/v/b.mp4@0", so one comparison shows wrong order and gaps alike. The id has to belong to a
    // stored playlist, since the result is dereferenced directly.
    QStringList keysOf(qint64 id) {
        QStringList keys;
        // Held here: a loop over a member of the temporary would outlive it.
        const auto playlist = awaitTask(repo().getPlaylistWithVideos(id));
        for (const PlaylistVideoRow& row : playlist->videos)
            keys.append(QString("%1@%2").arg(row.youtubeVideoId).arg(row.position));
        return keys;
    }
    // Returns once the list has loaded, so tests can use rows at once. The wait is checked with
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    std::unique_ptr<PlaylistDetailState> openDetail(qint64 id) {
        auto detail = std::make_unique<PlaylistDetailState>();
        detail->setResolver(services.resolver.get());
        detail->setPlaylistId(id);
        detail->setPlaylists(root->playlists());
        EXPECT_TRUE(waitUntil([&] { return !detail->loading(); }));
        return detail;
    }
    PlaylistRepository repo() const { return PlaylistRepository(*services.database); }

    TestAppServices services;
    FakeYtDlp fake;
    ScriptedDialogs dialogs;
    std::unique_ptr<VideoPlayerAppState> root;
    std::unique_ptr<PlaylistsScreenState> screen;
    std::unique_ptr<QSignalSpy> snackBars;
    int _keys = 0;
};

} // namespace

TEST_F(PlaylistsScreenTest, ImportCountsTheVideosAsTheyStreamAndListsThePlaylist) {
    QJsonArray lines;
    for (const char* v : {"a1", "a2", "a3"})
        lines.append(FakeYtDlp::playlistLine({{"playlist_id", "PLroad"},
                                              {"playlist_title", "Road trip"},
                                              {"id", v},
                                              {"title", QString("Video %1").arg(v)}}));
    // The pause between lines keeps them from arriving in one piece, so that each can be seen to
    // raise the count by itself.
    fake.always({{"stdout", lines}, {"line_delay", 0.2}});
    QList<int> counts;
    QObject::connect(screen.get(), &PlaylistsScreenState::importCountChanged,
                     [&] { counts.append(screen->importCount()); });

    // The blanks around the link belong to the test: a pasted address has to be trimmed before it
    // is judged.
    screen->setUrl("  https://www.youtube.com/playlist?list=PLroad  ");
    awaitTask(screen->importFromUrl());
    // Only the first three changes are compared; whatever the count does after the import is left
    // open. Fewer than three changes would give a shorter list and fail.
    EXPECT_EQ(counts.mid(0, 3), QList<int>({1, 2, 3})) << "the count rises line by line";
    EXPECT_EQ(lastSnackBar(), "Imported \"Road trip\" (3 videos)");
    EXPECT_TRUE(screen->url().isEmpty());
    EXPECT_FALSE(screen->importing());
    EXPECT_EQ(titlesOf(screen->youtubePlaylists()), QStringList({"Road trip"}));
    EXPECT_EQ(screen->youtubePlaylists()->rows().constFirst().totalVideos, 3);
}

TEST_F(PlaylistsScreenTest, ImportFailuresShowTheirBannerAndNoMessage) {
    struct Case {
        QString url;
        QJsonObject tool;
        QString banner;
    };
    // Four ways to fail, each with its own source for the banner: the link is refused before the
    // tool runs, the output holds no usable line, the tool's own error text is passed on without
    // its line break, and a bare exit code gets a general text.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=abc", {}, "That doesn't look like a YouTube playlist URL."},
        {"https://www.youtube.com/playlist?list=PLx",
         {{"stdout", QJsonArray{"garbage", ""}}},
         "Could not read this playlist."},
        {"https://www.youtube.com/playlist?list=PLx",
         {{"stderr", "ERROR: This playlist is private\n"}, {"exit", 1}},
         "ERROR: This playlist is private"},
        {"https://www.youtube.com/playlist?list=PLx", {{"exit", 1}}, "Failed to fetch playlist"},
    };
    for (const Case& c : cases) {
        fake.always(c.tool);
        screen->setUrl(c.url);
        awaitTask(screen->importFromUrl());
        // The same screen serves every case, and neighbouring cases expect different banners, so
        // one left over from the case before would be noticed.
        EXPECT_EQ(screen->error(), c.banner) << c.url.toStdString();
        EXPECT_FALSE(screen->importing());
    }
    EXPECT_TRUE(snackBars->isEmpty());
    EXPECT_EQ(screen->youtubePlaylists()->count(), 0);

    // The tool failing half way stores nothing of the list and says so.
    fake.always({{"stdout", QJsonArray{FakeYtDlp::playlistLine({{"playlist_id", "PLhalf"}, {"id", "v1"}})}},
                 {"stderr", "ERROR: rate limited\n"},
                 {"exit", 1}});
    screen->setUrl("https://www.youtube.com/playlist?list=PLhalf");
    awaitTask(screen->importFromUrl());
    // Once a line has arrived, the banner says the list was cut short and drops the "ERROR: "
    // prefix, which the failure before any line above keeps.
    EXPECT_EQ(screen->error(), "yt-dlp stopped before the end of the playlist: rate limited");
    // The one entry that did arrive must not leave a playlist behind.
    EXPECT_EQ(screen->youtubePlaylists()->count(), 0);
    EXPECT_TRUE(snackBars->isEmpty());
    // An empty link does nothing at all.
    screen->setUrl("   ");
    awaitTask(screen->importFromUrl());
    // Three of the four cases ran the tool and the half-way failure makes four; the refused link
    // and the blank one add none.
    EXPECT_EQ(fake.runs().size(), 4);
}

TEST_F(PlaylistsScreenTest, LocalPlaylistsOfTheSameNameStayApartAndDeletingTheLastEmptiesTheTab) {
    awaitTask(screen->createLocalPlaylist("  Trips "));
    EXPECT_EQ(lastSnackBar(), "Playlist \"Trips\" created");
    awaitTask(screen->createLocalPlaylist("Trips"));
    awaitTask(screen->createLocalPlaylist("   "));
    // Three calls but two rows: the name of blanks creates nothing, and "  Trips " is stored
    // trimmed, so both titles are equal.
    ASSERT_EQ(titlesOf(screen->localPlaylists()), QStringList({"Trips", "Trips"}));
    // A copy, because each deletion below changes the model's rows while the loop goes over them.
    const QList<PlaylistRow> rows = screen->localPlaylists()->rows();
    // The title does not identify a playlist; the key does. It begins with the name and has to
    // differ after it.
    EXPECT_NE(rows.at(0).youtubePlaylistId, rows.at(1).youtubePlaylistId);
    EXPECT_TRUE(rows.at(0).youtubePlaylistId.startsWith("local:Trips:"));

    for (const PlaylistRow& row : rows)
        awaitTask(screen->deletePlaylist(*row.id));
    EXPECT_EQ(screen->localPlaylists()->count(), 0);
}

TEST_F(PlaylistsScreenTest, DeletingThePlayingPlaylistEndsItButNotThePlayback) {
    const QString media = QStringLiteral(CORVANEL_TEST_MEDIA);
    const qint64 id = newLocal("Now", {media + "/a.mp4", media + "/b.mp4"});
    // Opened first, so that the later check for -1 shows a detail view being closed and not one
    // that never opened.
    screen->openPlaylist(id);
    root->playlists()->playStoredPlaylist(id, 1);
    ASSERT_TRUE(waitUntil([&] { return root->playlists()->hasActivePlaylist(); }));
    awaitTask(screen->deletePlaylist(id));
    // Deleting takes away the playlist as the source of the queue, while the video already loaded
    // stays current.
    EXPECT_FALSE(root->playlists()->hasActivePlaylist());
    EXPECT_EQ(root->playback()->currentVideoId(), media + "/b.mp4");
    EXPECT_EQ(screen->openedPlaylistId(), -1) << "the detail view of a deleted playlist closes";
    EXPECT_EQ(screen->localPlaylists()->count(), 0);
}

TEST_F(PlaylistsScreenTest, FolderScanKeepsVideosOfAtLeast100KiBInEverySubfolder) {
    QTemporaryDir tree;
    // The sizes surround the limit of 100 × 1024 = 102400 bytes: 51200 is dropped and exactly
    // 102400 is kept. The text file is large enough but has the wrong extension, and the
    // upper-case MKV shows that case is ignored.
    writeFile(tree.filePath("small.mp4"), 50 * 1024);
    writeFile(tree.filePath("deep/er/Holiday.Clip.MKV"), 2 * 1024 * 1024);
    writeFile(tree.filePath("exact.webm"), 102400);
    writeFile(tree.filePath("notes.txt"), 200 * 1024);
    // A link to a video that is itself in the tree: taking it would list the same file twice, so
    // the scan has to leave it out and the result stays at two.
    QFile::link(tree.filePath("deep/er/Holiday.Clip.MKV"), tree.filePath("link.mp4"));

    QList<PlaylistAddition> entries = scanFolderRecursive(tree.path());
    // Sorted here so that the checks do not depend on the scan's order. The comparison goes by
    // character code, which puts "Holiday.Clip" before "exact".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    ASSERT_EQ(entries.size(), 2);
    // Only the last extension is cut off, so the dot inside the name stays.
    EXPECT_EQ(entries.at(0).title, "Holiday.Clip");
    EXPECT_EQ(entries.at(0).sourceKey, tree.filePath("deep/er/Holiday.Clip.MKV"));
    EXPECT_TRUE(entries.at(0).thumbnail.isEmpty());
    EXPECT_EQ(entries.at(1).title, "exact");
    // A folder that does not exist gives an empty list, the same as one without videos.
    EXPECT_TRUE(scanFolderRecursive(tree.filePath("missing")).isEmpty());

    // The chosen folder's videos go to the bulk dialog; then the lists are read again.
    screen->addFolderToPlaylist();
    EXPECT_TRUE(screen->addingFolder());
    screen->addFolderToPlaylist(); // a second picker does not start
    // Called directly with a path, in place of an answer from the folder picker. When it finishes,
    // the screen has to accept a new request, hence the flag check after it.
    awaitTask(screen->addFolder(tree.path()));
    EXPECT_FALSE(screen->addingFolder());
    ASSERT_EQ(dialogs.bulkAdditions.size(), 1);
    EXPECT_EQ(dialogs.bulkAdditions.constFirst().size(), 2);

    // A folder without videos, and a cancelled picker.
    QTemporaryDir empty;
    // Has a video's extension but only 10 bytes, so the folder counts as having no videos.
    writeFile(empty.filePath("tiny.mp4"), 10);
    awaitTask(screen->addFolder(empty.path()));
    EXPECT_EQ(lastSnackBar(), "No video files found in that folder or its subfolders");
    // Cleared so that the next check sees only what the cancelled picker does.
    snackBars->clear();
    // An empty path means the picker was cancelled: no message, and the count of bulk dialogs
    // stays at one.
    awaitTask(screen->addFolder(""));
    EXPECT_TRUE(snackBars->isEmpty());
    EXPECT_EQ(dialogs.bulkAdditions.size(), 1);
}

TEST_F(PlaylistsScreenTest, FolderVideosComeInTheLibrarysNameOrder) {
    // Enough names that the file system's own listing order is not name order by chance.
    QTemporaryDir tree;
    // Mixes upper and lower case with files in subfolders, so that order by path, by character
    // code and by name each give a different result.
    const QStringList written{
        "Episode 02.mp4",          "Episode 01.mp4", "episode 10.mkv", "Season 2/Episode 03.mp4",
        "Season 2/Episode 00.MP4", "bonus.webm",     "Amber.mp4",      "Zulu.mov",
        "Extras/making of.mp4"};
    // Exactly the smallest size the scan keeps.
    for (const QString& name : written)
        writeFile(tree.filePath(name), 102400);

    awaitTask(screen->addFolder(tree.path()));
    ASSERT_EQ(dialogs.bulkAdditions.size(), 1);
    QStringList titles;
    for (const PlaylistAddition& entry : dialogs.bulkAdditions.constFirst())
        titles.append(entry.title);
    // Titles are compared without regard to case or folder: "Episode 00" from "Season 2" comes
    // ahead of the top folder's "Episode 01", and "bonus" ahead of "Zulu", which character codes
    // would turn round.
    EXPECT_EQ(titles, QStringList({"Amber", "bonus", "Episode 00", "Episode 01", "Episode 02", "Episode 03",
                                   "episode 10", "making of", "Zulu"}));
}

TEST_F(PlaylistsScreenTest, DetailRemovesMovesAndReordersWithGaplessPositionsAndTheQueueFollows) {
    const qint64 id = newLocal("Trip", {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4", "/v/d.mp4"});
    auto detail = openDetail(id);
    QSignalSpy changed(detail.get(), &PlaylistDetailState::changed);
    QSignalSpy messages(detail.get(), &PlaylistDetailState::showAppSnackBar);
    QSignalSpy offers(detail.get(), &PlaylistDetailState::moveTargetsOffered);
    EXPECT_EQ(detail->title(), "Trip");
    EXPECT_EQ(detail->videos()->count(), 4);
    // A predicate that is never true makes this a plain wait, a little past the moment at which
    // prefetching would begin.
    waitUntil([] { return false; }, int(PlaylistDetailState::kPrewarmDelay.count()) + 200);
    EXPECT_TRUE(fake.runs().isEmpty()) << "local videos are never prefetched";

    // Starts c at queue index 2. Every edit below moves c in the stored list, and the index has to
    // follow it while c stays the current video.
    detail->play(2);
    ASSERT_TRUE(waitUntil([&] { return root->playback()->currentVideoId() == "/v/c.mp4"; }));

    awaitTask(detail->remove(0));
    // Removing a moves the others up by one, so c goes from position 2 to 1, and the queue index
    // with it.
    EXPECT_EQ(keysOf(id), QStringList({"/v/b.mp4@0", "/v/c.mp4@1", "/v/d.mp4@2"}));
    EXPECT_EQ(messages.constLast().at(0).toString(), "Removed from playlist");
    EXPECT_EQ(root->playback()->queueIndex(), 1) << "the queue keeps pointing at the playing video";

    // Moving needs another local playlist; YouTube playlists are not offered.
    awaitTask(detail->offerMove(0));
    EXPECT_EQ(messages.constLast().at(0).toString(), "No other playlists to move to. Create one first.");
    // Present only to be left out: it must not appear among the targets, and neither may the
    // opened playlist itself.
    newYoutube("PLyt", {"y1"});
    const qint64 other = newLocal("Other", {});
    awaitTask(detail->offerMove(0));
    // One signal after two calls: the first, with nowhere to move to, gave only the message.
    ASSERT_EQ(offers.size(), 1);
    const QList<PlaylistRow>& targets = detail->moveTargets()->rows();
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets.constFirst().title, "Other");

    awaitTask(detail->moveTo(0, other));
    // With b moved away, c and d close up to 0 and 1, and b starts at 0 in the playlist that was
    // empty.
    EXPECT_EQ(keysOf(id), QStringList({"/v/c.mp4@0", "/v/d.mp4@1"}));
    EXPECT_EQ(keysOf(other), QStringList({"/v/b.mp4@0"}));
    EXPECT_EQ(messages.constLast().at(0).toString(), "Moved to playlist");
    EXPECT_EQ(root->playback()->queueIndex(), 0);

    awaitTask(detail->reorder(0, 1));
    // Moving row 0 to row 1 swaps c and d. The database, the detail's own rows and the queue are
    // checked one by one, since each holds the order for itself.
    EXPECT_EQ(keysOf(id), QStringList({"/v/d.mp4@0", "/v/c.mp4@1"}));
    EXPECT_EQ(detail->videos()->rows().at(1).youtubeVideoId, "/v/c.mp4");
    EXPECT_EQ(root->playback()->queueIndex(), 1);
    EXPECT_EQ(root->playback()->currentVideoId(), "/v/c.mp4");
    // One signal each for the removal, the move and the reordering; playing and offering targets
    // change nothing and add none.
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(PlaylistsScreenTest, YoutubeDetailPrefetchesAtMostItsFirstFourVideos) {
    // Every run fails, which is enough here: the test asks which videos were requested, not what
    // came back.
    fake.always({{"exit", 1}});
    const qint64 id = newYoutube("PLsix", {"v1", "v2", "v3", "v4", "v5", "v6"});
    auto detail = openDetail(id);
    EXPECT_TRUE(fake.runs().isEmpty()) << "the prefetches start a moment after the list loads";
    // At least four rather than exactly four, since retries add runs. The further wait gives a
    // request for a fifth video time to show up.
    ASSERT_TRUE(waitUntil([&] { return fake.runs().size() >= 4; }));
    waitUntil([] { return false; }, 300);
    QStringList fetched;
    // The address of the video is the last argument of each run.
    for (const QStringList& run : fake.runs())
        fetched.append(run.constLast());
    // A failed run may be retried; what counts is which videos were asked for.
    std::sort(fetched.begin(), fetched.end());
    fetched.removeDuplicates();
    EXPECT_EQ(fetched,
              QStringList({"https://www.youtube.com/watch?v=v1", "https://www.youtube.com/watch?v=v2",
                           "https://www.youtube.com/watch?v=v3", "https://www.youtube.com/watch?v=v4"}));
}

namespace {

// Adds the dialog to the screen fixture; it works on the same root and database, so playlists made
// with newLocal() are there for it to choose from.
class AddDialogTest : public PlaylistsScreenTest {
protected:
    // The playlists are set before open(), which needs them to decide between choosing and
    // creating. Waiting for it means that the title, mode and selection can be checked on return.
    std::unique_ptr<AddToPlaylistDialogState> openDialog(const QList<PlaylistAddition>& videos, bool bulk) {
        auto dialog = std::make_unique<AddToPlaylistDialogState>();
        dialog->setPlaylists(root->playlists());
        awaitTask(dialog->open(videos, bulk));
        return dialog;
    }
    // Builds entries shaped like those of a folder scan: the path as the key, the bare file name
    // as the title and no thumbnail.
    static QList<PlaylistAddition> files(const QStringList& keys) {
        QList<PlaylistAddition> list;
        for (const QString& key : keys)
            list.append({.sourceKey = key, .thumbnail = {}, .title = QFileInfo(key).baseName()});
        return list;
    }
};

} // namespace

TEST_F(AddDialogTest, SingleDialogStartsInCreateModeWithoutPlaylistsAndIgnoresABlankName) {
    auto dialog = openDialog(files({"/v/a.mp4"}), false);
    EXPECT_EQ(dialog->title(), "Add to Playlist");
    EXPECT_TRUE(dialog->createNew());
    dialog->setCreateNew(false);
    EXPECT_TRUE(dialog->createNew()) << "no list to go back to";

    QSignalSpy finished(dialog.get(), &AddToPlaylistDialogState::finished);
    // A blank name neither finishes the dialog nor leaves it busy, so the same dialog can be
    // confirmed again below with a proper name.
    awaitTask(dialog->confirm("   "));
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(dialog->busy());

    awaitTask(dialog->confirm(" Fresh "));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.constFirst().at(0).toString(), "Added to playlist");

    // Again, now choosing the existing playlist: the newest is selected at first.
    newLocal("Older", {});
    auto again = openDialog(files({"/v/a.mp4"}), false);
    EXPECT_FALSE(again->createNew());
    QSignalSpy second(again.get(), &AddToPlaylistDialogState::finished);
    // The arrow applies to the iterator that find_if() returns, and the star in front then unwraps
    // the row's id. Finding the exact title "Fresh" also shows that the blanks around the typed
    // name were cut.
    const qint64 fresh =
        *std::find_if(again->localPlaylists()->rows().cbegin(), again->localPlaylists()->rows().cend(),
                      [](const PlaylistRow& r) { return r.title == "Fresh"; })
             ->id;
    // Without this the video would go to "Older", which was created later and does not hold it
    // yet, and no duplicate would be reported.
    again->select(fresh);
    // Outside create mode the name is not needed; the selected playlist decides.
    awaitTask(again->confirm({}));
    EXPECT_EQ(second.constFirst().at(0).toString(), "Already in that playlist");
}

TEST_F(AddDialogTest, BulkTitlesAndMessagesCountAddedAndSkippedVideos) {
    const qint64 id = newLocal("Trip", {"/v/a.mp4", "/v/b.mp4"});
    struct Case {
        QStringList keys;
        QString title;
        QString message;
    };
    // The cases build on each other in one playlist, so their order matters. It starts with a and
    // b; c and d make four, e makes five, the third case adds nothing, and f, given twice, is
    // stored once and counted once as skipped. The title counts what was handed in, repeats
    // included, while the message counts what was stored.
    const Case cases[] = {
        {{"/v/c.mp4", "/v/d.mp4"}, "Add 2 Videos to Playlist", "Added 2 videos to playlist"},
        {{"/v/a.mp4", "/v/b.mp4", "/v/e.mp4"},
         "Add 3 Videos to Playlist",
         "Added 1 videos (2 already in playlist)"},
        {{"/v/a.mp4", "/v/b.mp4"}, "Add 2 Videos to Playlist", "Added 0 videos (2 already in playlist)"},
        {{"/v/f.mp4", "/v/f.mp4"}, "Add 2 Videos to Playlist", "Added 1 videos (1 already in playlist)"},
    };
    for (const Case& c : cases) {
        auto dialog = openDialog(files(c.keys), true);
        EXPECT_EQ(dialog->title(), c.title);
        // The only local playlist is selected from the start, so confirming without a choice is
        // enough.
        EXPECT_EQ(dialog->selectedId(), id);
        QSignalSpy finished(dialog.get(), &AddToPlaylistDialogState::finished);
        awaitTask(dialog->confirm({}));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.constFirst().at(0).toString(), c.message);
    }
    // Two at the start and 2 + 1 + 0 + 1 added make six, so what is stored agrees with the
    // messages.
    EXPECT_EQ(keysOf(id).size(), 6);
}
