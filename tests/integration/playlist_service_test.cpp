/*
 * Drives PlaylistService against a fake yt-dlp whose output is scripted before each import, then
 * checks the returned rows, the database and the recorded command lines. The plain import runs the
 * tool twice, first for the playlist header and then for the videos, so its steps are queued with
 * inOrder. The streaming import needs one run, scripted with always, and reports through callbacks
 * that streamInto collects in a StreamLog. Failures are compared as text obtained from errorOf,
 * which combines the exception's type and message.
 */
#include "database/playlist_repository.h"
#include "services/online/playlist_links.h"
#include "services/online/playlist_service.h"
#include "services/online/tool_process.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// A watch link that also names a list is enough for an import; the same form without a list is
// refused in the failure test.
const QString kLink = "https://www.youtube.com/watch?v=v1&list=PL42";

// Builds one scripted run of the tool in which each entry is a line of standard output.
QJsonObject lines(const QStringList& out) {
    return {{"stdout", QJsonArray::fromStringList(out)}};
}
// A run that prints no output and exits with 1. Empty text leads the service to its own general
// message instead of the tool's.
QJsonObject failing(const QString& stderrText) {
    return {{"stderr", stderrText}, {"exit", 1}};
}

// Expected thumbnails come from PlaylistLinks, so the address pattern is not repeated in the
// tests.
QString thumbOf(const char* id) {
    return PlaylistLinks::youtubeThumb(QString::fromLatin1(id));
}

class PlaylistServiceTest : public DatabaseFixture {
protected:
    // The result is dereferenced unchecked, so the id must belong to a stored playlist; do not use
    // this after a delete.
    PlaylistWithVideos stored(qint64 id) {
        return *awaitTask(PlaylistRepository(*database).getPlaylistWithVideos(id));
    }
    // Empty means there is no progress row at all, while 0 means a row at the start. The import
    // tests expect 0 and the delete test expects empty.
    std::optional<qint64> progressOf(qint64 id) {
        return onDb([id](SqliteConnection& db) -> std::optional<qint64> {
            const auto row =
                db.selectOne("SELECT playback_position FROM playlist_progress WHERE playlist_id = ?", {id});
            return row ? std::optional<qint64>(row->value("playback_position").toLongLong()) : std::nullopt;
        });
    }
    qint64 playlistCount() {
        return onDb([](SqliteConnection& db) {
            return db.selectOne("SELECT COUNT(*) AS n FROM playlists")->value("n").toLongLong();
        });
    }
    QStringList titles(const QList<PlaylistVideoRow>& videos) {
        QStringList result;
        for (const auto& v : videos)
            result << v.title;
        return result;
    }

    // Created where needed, as the program does.
    PlaylistService service() const { return PlaylistService(*database); }

    FakeYtDlp fake;
};

TEST_F(PlaylistServiceTest, ImportFetchesHeaderAndVideosThenStoresThem) {
    // The header run is read as id, title and thumbnail, and its fourth line is dropped. The
    // second run is read in threes: v1, then a group with an empty id, then v3, then v4 with an
    // empty thumbnail. The one line left over makes no video.
    fake.inOrder({lines({"PL42", "Road trip", "NA", "ignored"}),
                  lines({"v1", "First", "https://img/1.jpg", "", "nameless", "NA", "v3", "Third", "NA", "v4",
                         "Cut short", "", ""})});
    const PlaylistWithVideos imported = awaitTask(service().importPlaylist(kLink));

    // Both runs end with the same arguments. The "--" ends option parsing, so the link cannot be
    // taken for an option.
    const QStringList tail{"--extractor-retries", "0", "--socket-timeout", "30", "--", kLink};
    EXPECT_EQ(fake.runs(),
              (QList<QStringList>{
                  QStringList{"--no-warnings", "--skip-download", "--print", "%(playlist_id)s", "--print",
                              "%(playlist_title)s", "--print", "%(playlist_thumbnail)s"} +
                      tail,
                  QStringList{"--no-warnings", "--skip-download", "--flat-playlist", "--print", "%(id)s",
                              "--print", "%(title)s", "--print", "%(thumbnail)s"} +
                      tail}));

    // The group with an empty id is skipped; "NA" and missing thumbnails become the
    // video's YouTube thumbnail; the playlist takes the first video's thumbnail.
    const PlaylistRow& playlist = imported.playlist;
    // Fatal on failure, because the id is dereferenced further down.
    ASSERT_TRUE(playlist.id);
    EXPECT_EQ(playlist.youtubePlaylistId, "PL42");
    EXPECT_EQ(playlist.title, "Road trip");
    EXPECT_EQ(playlist.thumbnail, "https://img/1.jpg");
    EXPECT_EQ(playlist.totalVideos, 3);
    EXPECT_EQ(titles(imported.videos), (QStringList{"First", "Third", "Cut short"}));

    const PlaylistWithVideos saved = stored(*playlist.id);
    EXPECT_EQ(saved.playlist.title, "Road trip");
    EXPECT_EQ(saved.playlist.totalVideos, 3);
    EXPECT_EQ(saved.playlist.sourceType, "YOUTUBE");
    ASSERT_EQ(saved.videos.size(), 3);
    EXPECT_EQ(saved.videos[1].youtubeVideoId, "v3");
    EXPECT_EQ(saved.videos[1].thumbnail, thumbOf("v3"));
    EXPECT_EQ(saved.videos[2].thumbnail, thumbOf("v4"));
    // The skipped group uses up no position: v4 came fourth in the output but is stored at 2,
    // right after v1 and v3.
    EXPECT_EQ(saved.videos[2].position, 2);
    EXPECT_EQ(progressOf(*playlist.id), 0);

    // Importing again keeps the playlist's id and replaces its videos and progress.
    onDb([id = *playlist.id](SqliteConnection& db) {
        // A value other than 0 is needed here, or the check after the second import could not tell
        // a reset from a row left alone.
        db.execute("UPDATE playlist_progress SET playback_position = 7 WHERE playlist_id = ?", {id});
    });
    // Clears the runs recorded by the first import before the second one is scripted.
    fake.forgetRuns();
    fake.inOrder({lines({"PL42", "Road trip II", "https://img/pl.jpg"}), lines({"v9", "Only", "NA"})});
    const PlaylistWithVideos again = awaitTask(service().importPlaylist(kLink));
    EXPECT_EQ(again.playlist.id, playlist.id);
    EXPECT_EQ(again.playlist.thumbnail, "https://img/pl.jpg");
    EXPECT_EQ(titles(stored(*playlist.id).videos), QStringList{"Only"});
    EXPECT_EQ(progressOf(*playlist.id), 0);
    EXPECT_EQ(playlistCount(), 1);
}

TEST_F(PlaylistServiceTest, ImportedMixIsMarkedApproximate) {
    // A list id such as RDv1 marks a mix, and its title gets a suffix. An empty title becomes
    // "Mix" first, and a title that already says "Approximate" is left as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"My Mix", "My Mix (approximate mix)"},
        {"", "Mix (approximate mix)"},
        {"Approximate picks", "Approximate picks"},
    };
    for (const auto& [title, stored] : cases) {
        fake.forgetRuns();
        fake.inOrder({lines({"RDv1", title, "NA"}), lines({"v1", "One", "NA"})});
        EXPECT_EQ(awaitTask(service().importPlaylist("https://www.youtube.com/watch?v=v1&list=RDv1"))
                      .playlist.title,
                  QString::fromUtf8(stored));
    }
}

TEST_F(PlaylistServiceTest, ImportFailuresCarryTheirMessages) {
    // Each case pairs a link with the tool runs it should use up and the resulting error. The
    // first link has no list, so it must fail with no run. Tool errors are trimmed of surrounding
    // whitespace. In the last case neither group gives a video: the first has an id but no title,
    // the second a title but no id.
    const struct {
        QString link;
        QJsonArray runs;
        QString error;
    } cases[] = {
        {"https://www.youtube.com/watch?v=abc", {}, "PlaylistException: Invalid YouTube playlist URL."},
        {kLink,
         {failing("  ERROR: [youtube:tab] PL42: This playlist does not exist\n")},
         "PlaylistException: ERROR: [youtube:tab] PL42: This playlist does not exist"},
        {kLink, {failing("")}, "PlaylistException: Failed to fetch playlist info"},
        {kLink, {lines({})}, "PlaylistException: Could not extract playlist ID"},
        {kLink, {lines({"", "Title"})}, "PlaylistException: Could not extract playlist ID"},
        {kLink,
         {lines({"PL42", "T", "NA"}), failing("")},
         "PlaylistException: Failed to fetch playlist videos"},
        {kLink,
         {lines({"PL42", "T", "NA"}), lines({"v1", "", "NA", "", "x"})},
         "PlaylistException: No videos found in this playlist."},
    };
    for (const auto& c : cases) {
        fake.forgetRuns();
        fake.inOrder(c.runs);
        EXPECT_EQ(errorOf(service().importPlaylist(c.link)), c.error);
        // The number of runs shows where the import stopped: 0 for a bad link, 1 when the header
        // fails, 2 when the videos fail. A failed header must not start the second run.
        EXPECT_EQ(fake.runs().size(), std::min<qsizetype>(2, c.runs.size())) << c.error.toStdString();
    }
    // Nothing may be stored by a failed import, even where the header was read correctly and only
    // the videos were missing.
    EXPECT_EQ(playlistCount(), 0);

    // A missing tool is not the playlist's fault.
    fake.remove();
    EXPECT_THROW(awaitTask(service().importPlaylist(kLink)), ToolRunError);
}

// Records what a streaming import reports, and whether the tool was still
// running at the time.
struct StreamLog {
    QList<PlaylistRow> headers;
    QList<PlaylistVideoRow> videos;
    QList<int> indexes;
    // Header and video reports share this list, so their order relative to each other can be
    // checked.
    QStringList events;
};

// The service and url are taken by value so they live in the coroutine's own frame while it is
// suspended. The log and the fake are references and must outlive the task; callers await it
// before either goes out of scope.
QCoro::Task<> streamInto(PlaylistService service, QString url, StreamLog& log, const FakeYtDlp& fake) {
    // Looks at the first recorded process only, which suits an import that starts the tool once.
    // With no process recorded yet it answers "ended".
    const auto toolRunning = [&fake] {
        return !fake.pids().isEmpty() && processExists(fake.pids().first()) ? "running" : "ended";
    };
    co_await service.importPlaylistStreaming(
        url,
        [&](const PlaylistRow& row) {
            log.headers << row;
            log.events << QStringLiteral("header while tool %1").arg(QString::fromLatin1(toolRunning()));
        },
        [&](const PlaylistVideoRow& row, int index) {
            log.videos << row;
            log.indexes << index;
            log.events << QStringLiteral("video %1 while tool %2")
                              .arg(index)
                              .arg(QString::fromLatin1(toolRunning()));
        });
}

TEST_F(PlaylistServiceTest, StreamingReportsEachVideoAsTheToolPrintsIt) {
    // The delay between lines keeps the tool alive long enough to show that reports arrive before
    // it exits. Two lines also test title handling: v2 has an empty title and falls back to its
    // id, and v3 has an extra tab, after which the rest is dropped, leaving "Third".
    fake.always(
        {{"stdout", QJsonArray{"PL42\tRoad trip\tv1\tFirst", "PL42\tRoad trip\tv2\t",
                               "PL42\tRoad trip\tv3\tThird\twith a tab", "PL42\tRoad trip\tv4\tFourth",
                               "PL42\tRoad trip\tv5\tFifth", "PL42\tRoad trip\tv6\tSixth"}},
         {"line_delay", 0.2}});
    StreamLog log;
    awaitTask(streamInto(service(), kLink, log, fake));

    const QStringList streamArgs{"--no-warnings",
                                 "--skip-download",
                                 "--flat-playlist",
                                 "--print",
                                 "%(playlist_id)s\t%(playlist_title)s\t%(id)s\t%(title)s",
                                 "--extractor-retries",
                                 "0",
                                 "--socket-timeout",
                                 "30",
                                 "--",
                                 kLink};
    EXPECT_EQ(fake.runs(), QList<QStringList>{streamArgs});
    // Guards the two index accesses below. Later events are not checked for "running", as the tool
    // may have ended by then.
    ASSERT_GE(log.events.size(), 2);
    EXPECT_EQ(log.events[0], "header while tool running");
    EXPECT_EQ(log.events[1], "video 0 while tool running");
    EXPECT_EQ(log.indexes, (QList<int>{0, 1, 2, 3, 4, 5}));
    const QStringList expectedTitles{"First", "v2", "Third", "Fourth", "Fifth", "Sixth"};
    EXPECT_EQ(titles(log.videos), expectedTitles);

    ASSERT_EQ(log.headers.size(), 1);
    const PlaylistRow& header = log.headers.first();
    // The header is reported with a database id already set, and the video rows refer to it, so
    // the playlist row has to be stored before the first video is reported.
    ASSERT_TRUE(header.id);
    EXPECT_EQ(header.title, "Road trip");
    EXPECT_EQ(log.videos.first().playlistId, *header.id);
    EXPECT_EQ(log.videos.first().thumbnail, thumbOf("v1"));

    const PlaylistWithVideos saved = stored(*header.id);
    EXPECT_EQ(saved.playlist.youtubePlaylistId, "PL42");
    EXPECT_EQ(saved.playlist.totalVideos, 6);
    // The streamed fields contain no thumbnail, so the playlist takes that of its first video.
    EXPECT_EQ(saved.playlist.thumbnail, thumbOf("v1"));
    EXPECT_EQ(titles(saved.videos), expectedTitles);
    EXPECT_EQ(progressOf(*header.id), 0);
}

TEST_F(PlaylistServiceTest, StreamingSkipsUnusableLinesAndFillsMissingPlaylistFields) {
    // The first three lines give no video: one is empty, one has three parts instead of four, and
    // one has "NA" as its video id. The fourth is the first usable line and settles the header.
    // The fifth names another playlist, yet v2 joins the one already open and no second header is
    // reported.
    fake.always(lines(
        {"", "not\ttab\tseparated", "NA\tNA\tNA\tNo id", "NA\tNA\tv1\tOne", "PL_OTHER\tOther\tv2\tTwo"}));
    StreamLog log;
    awaitTask(streamInto(service(), "https://www.youtube.com/playlist?list=RDmix", log, fake));
    ASSERT_EQ(log.headers.size(), 1);
    // Falls back to the link's id (a mix) and to "Playlist", marked approximate.
    EXPECT_EQ(log.headers.first().youtubePlaylistId, "RDmix");
    EXPECT_EQ(log.headers.first().title, "Playlist (approximate mix)");
    EXPECT_EQ(titles(log.videos), (QStringList{"One", "Two"}));
}

TEST_F(PlaylistServiceTest, StreamingEndings) {
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QString("PL42\tList\tv%1\tVideo %1").arg(i);
    const struct {
        QJsonObject step;
        // "no error" is the text errorOf gives for a task that finishes normally.
        QString error;
        int videos;
    } cases[] = {
        // A tool error after some videos still completes the import.
        {{{"stdout", QJsonArray::fromStringList(forty)}, {"stderr", "ERROR: rate limited"}, {"exit", 1}},
         "no error",
         40},
        {failing("  ERROR: This playlist is private\n"), "PlaylistException: ERROR: This playlist is private",
         0},
        {failing(""), "PlaylistException: Failed to fetch playlist", 0},
        {lines({"only\tthree\tparts"}), "PlaylistException: Could not read this playlist.", 0},
    };
    for (const auto& c : cases) {
        fake.always(c.step);
        StreamLog log;
        EXPECT_EQ(errorOf(streamInto(service(), kLink, log, fake)), c.error);
        EXPECT_EQ(log.videos.size(), c.videos) << c.error.toStdString();
    }
    // All four cases use the same link, and the successful one runs first. Finding one playlist
    // with 40 videos therefore also proves that the three failed imports after it did not wipe
    // what was stored.
    const auto all = awaitTask(PlaylistRepository(*database).listAll("YOUTUBE"));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(stored(*all.first().id).videos.size(), 40);
}

TEST_F(PlaylistServiceTest, StreamingReimportReplacesTheVideos) {
    fake.always(lines({"PL42\tList\ta\tA", "PL42\tList\tb\tB"}));
    StreamLog first;
    awaitTask(streamInto(service(), kLink, first, fake));
    // The same playlist id with different content: the row must keep its id, while "a" and "b"
    // give way to "c".
    fake.always(lines({"PL42\tList\tc\tC"}));
    StreamLog second;
    awaitTask(streamInto(service(), kLink, second, fake));
    EXPECT_EQ(second.headers.first().id, first.headers.first().id);
    const PlaylistWithVideos saved = stored(*first.headers.first().id);
    EXPECT_EQ(titles(saved.videos), QStringList{"C"});
    EXPECT_EQ(saved.playlist.totalVideos, 1);
}

TEST_F(PlaylistServiceTest, StreamingStopsOnACallbackError) {
    // The delay leaves a second line outstanding when the callback throws on the first video, so
    // the tool has to be ended early.
    fake.always({{"stdout", QJsonArray{"PL42\tList\ta\tA", "PL42\tList\tb\tB"}}, {"line_delay", 0.3}});
    // The service is a temporary that lasts until the end of this statement, which is long enough
    // because errorOf runs the task to its end within it.
    const QString error = errorOf(service().importPlaylistStreaming(
        kLink, [](const PlaylistRow&) {},
        [](const PlaylistVideoRow&, int) { throw PlaylistException("receiver failed"); }));
    // The callback's exception must come through unchanged, not replaced by a message about the
    // tool.
    EXPECT_EQ(error, "PlaylistException: receiver failed");
    EXPECT_FALSE(processExists(fake.pids().first())) << "the tool is not left running";
}

TEST_F(PlaylistServiceTest, DeleteRemovesProgressVideosAndPlaylist) {
    fake.inOrder({lines({"PL42", "List", "NA"}), lines({"v1", "One", "NA"})});
    const qint64 id = *awaitTask(service().importPlaylist(kLink)).playlist.id;
    awaitTask(service().deletePlaylist(id));
    EXPECT_EQ(playlistCount(), 0);
    // Empty, not 0: the progress row itself has to be gone.
    EXPECT_EQ(progressOf(id), std::nullopt);
    // Counted over the whole table, since stored() cannot read the videos of a playlist that no
    // longer exists.
    EXPECT_EQ(onDb([](SqliteConnection& db) {
                  return db.selectOne("SELECT COUNT(*) AS n FROM playlist_videos")->value("n").toLongLong();
              }),
              0);
}

} // namespace
