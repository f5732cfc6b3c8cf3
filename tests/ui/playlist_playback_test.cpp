// Playlists as the play queue over real parts: the root with its library database,
// the scripted yt-dlp streaming a playlist line by line with delays, and real
// stored playlists.
#include "app/playlist_playback.h"
#include "app/video_player_app_state.h"
#include "database/playlist_repository.h"
#include "database/settings_service.h"
#include "services/online/playlist_links.h"
#include "support/await_task.h"
#include "support/fake_ytdlp.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString kList = "PLtrip";
// This link names both a video and a list, so v3 can start before the list is known. The link
// below names only the list, which has to be imported before there is anything to play.
const QString kVideoLink = "https://www.youtube.com/watch?v=v3&list=PLtrip";
const QString kListLink = "https://www.youtube.com/playlist?list=PLtrip";

// The entries of a playlist run: one per video, with the playlist's id and title.
QJsonArray entryLines(const QStringList& videoIds, const QString& prefix = "Title ") {
    QJsonArray lines;
    for (const QString& id : videoIds)
        lines.append(FakeYtDlp::playlistLine(
            {{"playlist_id", kList}, {"playlist_title", "Trip"}, {"id", id}, {"title", prefix + id}}));
    return lines;
}

// The playlist's own fields, as the full import's first run prints them.
QJsonArray headerLines(const QString& title) {
    return {FakeYtDlp::playlistLine({{"playlist_id", kList}, {"playlist_title", title}})};
}

// Steps by the tool's run: the runs that list the entries (the streamed import,
// the full import's second run), the full import's first run (the playlist's own
// fields); anything else (prefetches of the watch pages) fails.
QJsonObject scenario(const QJsonObject& entries, const QJsonObject& header = {}) {
    QJsonArray match;
    auto add = [&](const char* contains, QJsonObject step) {
        step["contains"] = contains;
        match.append(step);
    };
    // Each step is chosen by an argument found in the tool's command line. A caller that gives no
    // header still gets the second step, with nothing in it but that argument.
    add("--flat-playlist", entries);
    add("--skip-download", header);
    return {{"match", match}, {"default", QJsonObject{{"exit", 1}}}};
}

QStringList ids(const QList<VideoItem>& items) {
    QStringList result;
    for (const VideoItem& item : items)
        result.append(item.id);
    return result;
}

// Builds the playlist in memory only, without storing it. The playlist id is 1 whatever the key,
// so a test that needs two distinct playlists must change one of them. Both sizes are read before
// the append, so the first video gets id 1 and position 0.
PlaylistWithVideos playlistOf(const QString& key, const QString& sourceType, const QStringList& videoKeys) {
    PlaylistWithVideos playlist{
        .playlist = {.id = 1, .youtubePlaylistId = key, .title = "Stored", .sourceType = sourceType}};
    for (const QString& videoKey : videoKeys)
        playlist.videos.append({.id = playlist.videos.size() + 1,
                                .playlistId = 1,
                                .youtubeVideoId = videoKey,
                                .title = "Title " + videoKey,
                                .position = playlist.videos.size()});
    return playlist;
}

// Holds the root over test services and a scripted tool. Members are destroyed in reverse order,
// so the spy goes before the root it listens to, and the root before the services and the tool it
// uses. Keep that order when adding members.
class PlaylistPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Default settings are stored and awaited before the root is built, so it starts from
        // known values.
        awaitTask(services.settings->saveSettings({}));
        state = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
        playlists = state->playlists();
        playback = state->playback();
        snackBars = std::make_unique<QSignalSpy>(state.get(), &VideoPlayerAppState::showAppSnackBar);
    }

    // The messages since the last clear of the spy, oldest first. Tests that go through several
    // actions clear it in between, so that positions and counts start over.
    QStringList snackBarTexts() const {
        QStringList texts;
        for (const QList<QVariant>& args : *snackBars)
            texts.append(args.at(0).toString());
        return texts;
    }
    // Waits because a play request may take effect after the call that made it has returned. A
    // false result means the video did not become current in time.
    bool currentIs(const QString& id) {
        return waitUntil([&] { return playback->currentVideoId() == id; });
    }

    TestAppServices services;
    FakeYtDlp fake;
    std::unique_ptr<VideoPlayerAppState> state;
    // Both pointers are borrowed from the root and are valid only as long as it lives.
    PlaylistPlayback* playlists = nullptr;
    PlaybackOrchestrator* playback = nullptr;
    std::unique_ptr<QSignalSpy> snackBars;
};

} // namespace

TEST(PlaylistVideoToItem, LocalPathsPlayAsFilesAndVideoIdsAsWatchPages) {
    struct Case {
        QString key;
        QString id;
        QString path;
        VideoSourceType type;
    };
    // The form of the key decides: a path with slashes or with a drive letter and backslashes is a
    // local file and serves as both id and path. A bare video id gets the "pl_" prefix for its id
    // and a watch page address for its path.
    const Case cases[] = {
        {"/home/me/Videos/a.mp4", "/home/me/Videos/a.mp4", "/home/me/Videos/a.mp4", VideoSourceType::local},
        {"C:\\Videos\\b.mkv", "C:\\Videos\\b.mkv", "C:\\Videos\\b.mkv", VideoSourceType::local},
        {"dQw4w9WgXcQ", "pl_dQw4w9WgXcQ", "https://www.youtube.com/watch?v=dQw4w9WgXcQ",
         VideoSourceType::youtube},
    };
    for (const Case& c : cases) {
        const VideoItem item = PlaylistPlayback::playlistVideoToItem(
            {.youtubeVideoId = c.key, .title = "T", .thumbnail = QString("thumb.jpg")});
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.path, c.path);
        EXPECT_EQ(item.sourceType, c.type) << c.key.toStdString();
        EXPECT_EQ(item.title, "T");
        EXPECT_EQ(item.thumbnailPath, "thumb.jpg");
        EXPECT_EQ(item.progress, 0.0);
        EXPECT_FALSE(item.completed);
        EXPECT_FALSE(item.fileName.has_value());
    }
}

TEST_F(PlaylistPlaybackTest, StoredPlaylistStartsAtTheClampedIndex) {
    const PlaylistWithVideos four =
        playlistOf("local:Trips:1", "LOCAL", {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4", "/v/d.mp4"});
    // Four entries have the indexes 0 to 3, so 10 becomes 3 and -3 becomes 0, while 1 is in range
    // and stays.
    const std::pair<int, QString> cases[] = {{10, "/v/d.mp4"}, {-3, "/v/a.mp4"}, {1, "/v/b.mp4"}};
    for (const auto& [start, expected] : cases) {
        playlists->playStoredPlaylist(four, start);
        ASSERT_TRUE(currentIs(expected)) << start;
        EXPECT_EQ(playback->queue().at(playback->queueIndex()).id, expected);
        // The playlist's own model and the playback queue are two lists that must hold the same
        // entries in the same order, since one index serves both.
        EXPECT_EQ(ids(playlists->queue()->items()), ids(playback->queue()));
    }
    EXPECT_TRUE(playlists->hasActivePlaylist());
    EXPECT_EQ(playlists->title(), "Stored");
    EXPECT_FALSE(playlists->refreshable()) << "a local playlist offers no refresh";

    // An empty playlist changes nothing.
    playlists->playStoredPlaylist(playlistOf("local:Empty:2", "LOCAL", {}), 0);
    // The four entries are still those of the playlist started above.
    EXPECT_EQ(playback->queue().size(), 4);

    // Playing a list that is not a playlist ends the playlist.
    playback->playSingle(VideoItem{.id = "/v/other.mp4", .path = QString("/v/other.mp4")});
    EXPECT_FALSE(playlists->hasActivePlaylist());
    EXPECT_EQ(playlists->queue()->count(), 0);
}

TEST_F(PlaylistPlaybackTest, VideoInPlaylistLinkPlaysAtOnceAndTheQueueFillsAsTheImportStreams) {
    // The delay between lines spreads the import out, so the test can look at the queue while only
    // part of the list has arrived.
    QJsonObject stream{{"stdout", entryLines({"v1", "v2", "v3", "v4", "v5"})}, {"line_delay", 0.15}};
    fake.setScenario(scenario(stream));
    QSignalSpy titles(playback, &PlaybackOrchestrator::currentVideoChanged);

    playlists->importAndPlayPlaylist(kVideoLink);
    // The link gives only the video's id, so it plays under a placeholder title until its own
    // entry arrives.
    ASSERT_TRUE(currentIs("pl_v3"));
    EXPECT_EQ(playback->currentVideo()->title, "Loading…");
    EXPECT_EQ(playback->currentVideo()->path, "https://www.youtube.com/watch?v=v3");
    EXPECT_TRUE(playlists->loading());
    EXPECT_EQ(playlists->title(), "Loading playlist…");

    // The first entries arrive while the video plays; the index stays on it.
    ASSERT_TRUE(waitUntil([&] { return playback->queue().size() == 2; }));
    EXPECT_EQ(playlists->title(), "Trip");
    // The queue now holds v1 and v2 but not yet v3, so index 0 does not point at the playing
    // video. Until its entry arrives, only currentVideoId tells what plays.
    EXPECT_EQ(playback->queueIndex(), 0);
    EXPECT_EQ(playback->currentVideoId(), "pl_v3");

    // Its own entry arrives: the index points at it and the real title shows.
    ASSERT_TRUE(waitUntil([&] { return playback->queue().size() >= 3; }));
    EXPECT_EQ(playback->queueIndex(), 2);
    EXPECT_EQ(playback->currentVideo()->title, "Title v3");

    ASSERT_TRUE(waitUntil([&] { return !playlists->loading(); }));
    EXPECT_EQ(ids(playback->queue()), QStringList({"pl_v1", "pl_v2", "pl_v3", "pl_v4", "pl_v5"}));
    EXPECT_EQ(playlists->queue()->count(), 5);
    EXPECT_EQ(playback->queueIndex(), 2);
    EXPECT_TRUE(playlists->refreshable());
    // An id above zero shows that the import has also stored the playlist, not just filled the
    // queue.
    EXPECT_GT(playlists->activePlaylistId(), 0) << "the header row carries the stored id";
}

TEST_F(PlaylistPlaybackTest, VideoOutsideTheStreamedPlaylistKeepsPlayingAtIndexZero) {
    fake.setScenario(scenario({{"stdout", entryLines({"v1", "v2"})}}));
    playlists->importAndPlayPlaylist(kVideoLink);
    // Both conditions are needed: the queue can reach two entries before the import has ended, and
    // only after its end is it certain that v3 is not coming.
    ASSERT_TRUE(waitUntil([&] { return playback->queue().size() == 2 && !playlists->loading(); }));
    EXPECT_EQ(playback->currentVideoId(), "pl_v3");
    EXPECT_EQ(playback->currentVideo()->title, "Loading…");
    EXPECT_EQ(playback->queueIndex(), 0);
}

TEST_F(PlaylistPlaybackTest, FailedBackgroundImportClearsThePlaylistOnlyWhenNothingArrived) {
    // The tool prints no entry before it fails, so there is no playlist to keep. The queue is left
    // with the one video from the link.
    fake.setScenario(scenario({{"stderr", "ERROR: This playlist is private"}, {"exit", 1}}));
    playlists->importAndPlayPlaylist(kVideoLink);
    ASSERT_TRUE(waitUntil([&] { return !playlists->loading(); }));
    EXPECT_FALSE(playlists->hasActivePlaylist());
    EXPECT_EQ(playback->currentVideoId(), "pl_v3") << "the video plays on";
    EXPECT_EQ(playback->queue().size(), 1);

    // The tool fails half way: what arrived stays, with its playlist.
    fake.setScenario(
        scenario({{"stdout", entryLines({"v1", "v2"})}, {"stderr", "ERROR: broken"}, {"exit", 1}}));
    playlists->importAndPlayPlaylist(kVideoLink);
    ASSERT_TRUE(waitUntil([&] { return playback->queue().size() == 2 && !playlists->loading(); }));
    EXPECT_TRUE(playlists->hasActivePlaylist());
    EXPECT_EQ(playlists->title(), "Trip");
}

TEST_F(PlaylistPlaybackTest, PlayingSomethingElseStopsAStreamingImportFromTouchingTheQueue) {
    fake.setScenario(scenario({{"stdout", entryLines({"v1", "v2", "v3", "v4"})}, {"line_delay", 0.2}}));
    playlists->importAndPlayPlaylist(kVideoLink);
    // The queue also has one entry before the import delivers anything, namely the linked video.
    // The title "Trip" comes with the first streamed entry, so it tells the two states apart and
    // shows that the import is under way.
    ASSERT_TRUE(waitUntil([&] { return playback->queue().size() == 1 && playlists->title() == "Trip"; }));
    const VideoItem other{.id = "/v/other.mp4", .path = QString("/v/other.mp4")};
    playback->playSingle(other);
    ASSERT_TRUE(currentIs(other.id));
    EXPECT_FALSE(playlists->loading());
    // The condition never holds, so this waits out the whole limit. The lines still due get time
    // to arrive, and a late one would show in the queue checked next.
    waitUntil([] { return false; }, 1000);
    EXPECT_EQ(ids(playback->queue()), QStringList({other.id}));
    EXPECT_FALSE(playlists->hasActivePlaylist());
}

TEST_F(PlaylistPlaybackTest, PlaylistLinkWithoutVideoImportsFirstAndTellsItsFailures) {
    // A full import runs the tool twice, first for the playlist's own fields and then for its
    // entries, so both steps need output here.
    fake.setScenario(scenario({{"stdout", entryLines({"v1", "v2"})}}, {{"stdout", headerLines("Trip")}}));
    playlists->importAndPlayPlaylist(kListLink);
    ASSERT_TRUE(currentIs("pl_v1"));
    EXPECT_EQ(ids(playback->queue()), QStringList({"pl_v1", "pl_v2"}));
    EXPECT_EQ(playlists->title(), "Trip");
    // Success adds no second message; the only one is the notice from the start.
    EXPECT_EQ(snackBarTexts(), QStringList({"Loading playlist…"}));

    snackBars->clear();
    // The first run fails, so the tool's own error text follows the loading notice unchanged. The
    // video from the import before keeps playing.
    fake.setScenario(scenario({}, {{"stderr", "ERROR: The playlist does not exist"}, {"exit", 1}}));
    playlists->importAndPlayPlaylist(kListLink);
    ASSERT_TRUE(waitUntil([&] { return snackBars->size() == 2; }));
    EXPECT_EQ(snackBarTexts(), QStringList({"Loading playlist…", "ERROR: The playlist does not exist"}));
    EXPECT_EQ(playback->currentVideoId(), "pl_v1");

    // The tool missing altogether is not a playlist error.
    snackBars->clear();
    // The tool stays gone for the rest of the test, so this case has to come last.
    fake.remove();
    playlists->importAndPlayPlaylist(kListLink);
    ASSERT_TRUE(waitUntil([&] { return snackBars->size() == 2; }));
    EXPECT_TRUE(snackBarTexts().at(1).startsWith("Could not import playlist: "))
        << snackBarTexts().at(1).toStdString();
}

TEST_F(PlaylistPlaybackTest, RefreshClampsTheIndexAndLeavesTheVideoPlaying) {
    // Works on the same database as the root, so the playlist stored here can be played by its id
    // alone.
    PlaylistRepository repo(*services.database);
    const qint64 id =
        awaitTask(repo.upsertPlaylist({.youtubePlaylistId = kList, .title = "Trip", .totalVideos = 5}));
    QList<PlaylistVideoRow> rows;
    for (const char* v : {"v1", "v2", "v3", "v4", "v5"})
        rows.append({.playlistId = id, .youtubeVideoId = v, .title = v, .position = rows.size()});
    awaitTask(repo.insertPlaylistVideos(id, rows));

    playlists->playStoredPlaylist(id, 4);
    ASSERT_TRUE(currentIs("pl_v5"));
    fake.setScenario(
        scenario({{"stdout", entryLines({"v1", "v2"})}}, {{"stdout", headerLines("Trip (new)")}}));
    playlists->refreshActivePlaylist();
    ASSERT_TRUE(waitUntil([&] { return snackBars->size() == 2; }));
    EXPECT_EQ(snackBarTexts(), QStringList({"Refreshing playlist…", "Playlist refreshed"}));
    // The playing video's own resolve may run beside the refresh, in either order.
    const QList<QStringList> runs = fake.runs();
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const QStringList& run) {
        return run.contains("https://www.youtube.com/playlist?list=PLtrip");
    }));
    // The refreshed list has two entries, so index 4 is cut to 1, the last one. That entry is v2
    // while v5 plays on: after a refresh the index and the playing video may differ.
    EXPECT_EQ(playback->queueIndex(), 1);
    EXPECT_EQ(playback->currentVideoId(), "pl_v5");
    EXPECT_EQ(playlists->title(), "Trip (new)");
    EXPECT_EQ(playlists->queue()->count(), 2);

    snackBars->clear();
    fake.setScenario(scenario({}, {{"stderr", "ERROR: gone"}, {"exit", 1}}));
    playlists->refreshActivePlaylist();
    ASSERT_TRUE(waitUntil([&] { return snackBars->size() == 2; }));
    // A failed refresh keeps the exception's name in its message, unlike a failed import, which
    // shows the tool's text alone.
    EXPECT_EQ(snackBarTexts().at(1), "Refresh failed: PlaylistException: ERROR: gone");
}

TEST_F(PlaylistPlaybackTest, EditsAndDeletionOfTheActivePlaylistKeepTheQueueRight) {
    PlaylistWithVideos playlist = playlistOf("local:Trips:1", "LOCAL", {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    playlists->playStoredPlaylist(playlist, 2);
    ASSERT_TRUE(currentIs("/v/c.mp4"));

    // The first entry removed: the playing one moves up to index 1.
    playlist.videos.removeFirst();
    // The index follows the playing video and not its old number: c was at 2 and is at 1 once a is
    // gone.
    playlists->playlistEdited(playlist);
    EXPECT_EQ(ids(playback->queue()), QStringList({"/v/b.mp4", "/v/c.mp4"}));
    EXPECT_EQ(playback->queueIndex(), 1);
    EXPECT_EQ(ids(playlists->queue()->items()), ids(playback->queue()));

    // The playing entry removed: the index stays in range, the video plays on.
    playlist.videos.removeLast();
    playlists->playlistEdited(playlist);
    // Only b is left, so the old index 1 is cut to 0 although c, no longer in the queue, is still
    // playing.
    EXPECT_EQ(playback->queueIndex(), 0);
    EXPECT_EQ(playback->currentVideoId(), "/v/c.mp4");

    // Another playlist's edits leave the queue alone; deleting the playing one ends it.
    PlaylistWithVideos other = playlistOf("local:Other:2", "LOCAL", {"/v/x.mp4"});
    // The helper gives every playlist id 1. Without this change the edit would count as one of the
    // active playlist and replace its queue.
    other.playlist.id = 2;
    playlists->playlistEdited(other);
    EXPECT_EQ(ids(playback->queue()), QStringList({"/v/b.mp4"}));
    playlists->playlistDeleted(2);
    EXPECT_TRUE(playlists->hasActivePlaylist());
    playlists->playlistDeleted(1);
    EXPECT_FALSE(playlists->hasActivePlaylist());
    EXPECT_EQ(playback->currentVideoId(), "/v/c.mp4");
}

TEST_F(PlaylistPlaybackTest, TheQueuesLocalFilesShowTheThumbnailsTheLibraryHolds) {
    const QString media = QStringLiteral(CORVANEL_TEST_MEDIA);
    const QString held = media + "/h264_6s.mp4", other = media + "/halves.mp4";
    // Fetched before the playlist starts, so the library already holds a picture for this file.
    // The result is kept to compare with the one the queue shows.
    const std::optional<QString> thumbnail = awaitTask(services.thumbnails->getThumbnail(held));
    ASSERT_TRUE(thumbnail.has_value());
    PlaylistWithVideos playlist = playlistOf("local:Clips:1", "LOCAL", {held, other, "/v/missing.mp4"});
    playlist.videos[1].thumbnail = QString("/stored/cover.jpg"); // a stored thumbnail stays

    playlists->playStoredPlaylist(playlist, 0);
    ASSERT_TRUE(currentIs(held));
    VideoListModel* queue = playlists->queue();
    QAbstractItemModelTester tester(queue, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // value() gives an empty item for a row out of range, so polling a row that isn't there yields
    // no thumbnail instead of failing.
    const auto thumbnailAt = [&](int row) { return queue->items().value(row).thumbnailPath; };
    // The picture is filled in after playback has started, so it has to be waited for. The other
    // two rows are checked only after that.
    ASSERT_TRUE(waitUntil([&] { return thumbnailAt(0).has_value(); }));
    EXPECT_EQ(thumbnailAt(0), thumbnail);
    EXPECT_EQ(thumbnailAt(1), "/stored/cover.jpg");
    EXPECT_EQ(thumbnailAt(2), std::nullopt) << "a missing file has no picture";

    // The queue changes (an edit of the playlist) and keeps what was found.
    playlist.videos.removeLast();
    playlists->playlistEdited(playlist);
    // Checked without waiting: the picture found earlier must be carried over into the changed
    // queue at once, not looked up again later.
    EXPECT_EQ(thumbnailAt(0), thumbnail);
}
