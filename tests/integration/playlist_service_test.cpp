#include "database/playlist_repository.h"
#include "services/online/playlist_links.h"
#include "services/online/playlist_service.h"
#include "services/online/tool_process.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

// The link names both a video and a list. It is accepted for its list part: the failure test shows
// the same form without a list refused as an invalid playlist URL.
const QString kLink = "https://www.youtube.com/watch?v=v1&list=PL42";
// Every playlist run prints one JSON object per entry.
const QString kRecordTemplate = "%(.{playlist_id,playlist_title,playlist_thumbnail,id,title,thumbnail})j";

// Scripts one run that prints these lines. No exit code is given, and the tests treat such a run
// as a success.
QJsonObject lines(const QStringList& out) {
    return {{"stdout", QJsonArray::fromStringList(out)}};
}
// Scripts one run that prints no records, writes this text to standard error and exits with 1.
// With an empty text the service has nothing to quote and must fall back to a general message.
QJsonObject failing(const QString& stderrText) {
    return {{"stderr", stderrText}, {"exit", 1}};
}

// One entry as a streaming run prints it.
QString streamed(const QString& playlistId, const QString& playlistTitle, const QString& videoId,
                 const QString& title) {
    // The two thumbnail fields are left out, so the thumbnails in the streaming tests come from
    // the fallback built from the video id.
    return FakeYtDlp::playlistLine(
        {{"playlist_id", playlistId}, {"playlist_title", playlistTitle}, {"id", videoId}, {"title", title}});
}
// One entry as the video run of a full import prints it.
QStringList listed(const QString& videoId, const QString& title, const QString& thumbnail) {
    // The result is a list of one line, so that tests can join entries and stray lines with + into
    // the output of a single run.
    return {FakeYtDlp::playlistLine({{"id", videoId}, {"title", title}, {"thumbnail", thumbnail}})};
}
// The playlist's fields as the header run prints them.
QStringList header(const QString& playlistId, const QString& title, const QString& thumbnail) {
    return {FakeYtDlp::playlistLine(
        {{"playlist_id", playlistId}, {"playlist_title", title}, {"playlist_thumbnail", thumbnail}})};
}

// The thumbnail expected when the tool gives none. It asks PlaylistLinks for the address, so the
// tests check that the fallback is taken for the right video id, not what the address looks like.
QString thumbOf(const char* id) {
    return PlaylistLinks::youtubeThumb(QString::fromLatin1(id));
}

// Adds the scripted tool and direct database reads to the database fixture. GoogleTest builds a
// new fixture object for each test, so scripts and recorded runs do not carry over from one test
// to the next.
class PlaylistServiceTest : public DatabaseFixture {
protected:
    // Reads through the repository rather than the service, so that the check does not rest on
    // what the import returned. The id must belong to a stored playlist, because the result is
    // dereferenced at once.
    PlaylistWithVideos stored(qint64 id) {
        return *awaitTask(PlaylistRepository(*database).getPlaylistWithVideos(id));
    }
    // Tells a missing progress row (nullopt) from a stored position of 0. An import must leave 0,
    // while a delete must leave no row at all.
    std::optional<qint64> progressOf(qint64 id) {
        return onDb([id](SqliteConnection& db) -> std::optional<qint64> {
            const auto row =
                db.selectOne("SELECT playback_position FROM playlist_progress WHERE playlist_id = ?", {id});
            return row ? std::optional<qint64>(row->value("playback_position").toLongLong()) : std::nullopt;
        });
    }
    // Counts the whole table, which shows both leftovers of a failed import and a second row made
    // by a repeated one.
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

    // Keeps the arguments and process ids of its runs until forgetRuns. A loop that counts runs or
    // takes the first process id has to forget the earlier ones first.
    FakeYtDlp fake;
};

TEST_F(PlaylistServiceTest, ImportFetchesHeaderAndVideosThenStoresThem) {
    // The first step answers the header run and the second the video run. Only the first header
    // record counts, so PL_LATER must leave no trace. The second run mixes in an entry without an
    // id and two blank lines, which leaves three usable videos.
    fake.inOrder({lines(header("PL42", "Road trip", "NA") + header("PL_LATER", "ignored", "NA")),
                  lines(listed("v1", "First", "https://img/1.jpg") + listed("", "nameless", "NA") +
                        listed("v3", "Third", "NA") + listed("v4", "Cut short", "") + QStringList{"", ""})});
    const PlaylistWithVideos imported = awaitTask(service().importPlaylist(kLink));

    // Both runs end in the same arguments. The "--" closes the options, so the link after it is
    // taken as a plain argument whatever it starts with.
    const QStringList tail{"--extractor-retries", "0", "--socket-timeout", "30", "--", kLink};
    // The order matters as well as the content: the header run comes first and lacks
    // --flat-playlist, which only the video run carries.
    EXPECT_EQ(
        fake.runs(),
        (QList<QStringList>{
            QStringList{"--no-warnings", "--skip-download", "--print", kRecordTemplate} + tail,
            QStringList{"--no-warnings", "--skip-download", "--flat-playlist", "--print", kRecordTemplate} +
                tail}));

    // The group with an empty id is skipped; "NA" and missing thumbnails become the
    // video's YouTube thumbnail; the playlist takes the first video's thumbnail.
    const PlaylistRow& playlist = imported.playlist;
    // Stops the test here if no id came back, since the id is dereferenced for each database check
    // below.
    ASSERT_TRUE(playlist.id);
    EXPECT_EQ(playlist.youtubePlaylistId, "PL42");
    EXPECT_EQ(playlist.title, "Road trip");
    EXPECT_EQ(playlist.thumbnail, "https://img/1.jpg");
    // The total counts the videos that were kept, not the records printed: four entries came in
    // and the nameless one was dropped.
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
    // Positions start at 0 and run over the kept videos without a gap. The entry v4 was printed
    // fourth, but with one entry skipped before it, it is stored at position 2.
    EXPECT_EQ(saved.videos[2].position, 2);
    EXPECT_EQ(progressOf(*playlist.id), 0);

    // Importing again keeps the playlist's id and replaces its videos and progress.
    onDb([id = *playlist.id](SqliteConnection& db) {
        // A position other than 0 is needed here, or the later check could not tell a reset
        // progress row from one that was left alone.
        db.execute("UPDATE playlist_progress SET playback_position = 7 WHERE playlist_id = ?", {id});
    });
    fake.forgetRuns();
    // This header brings its own thumbnail, which must win over the one of the first video. In the
    // first import the header said "NA" and the video's was used instead.
    fake.inOrder(
        {lines(header("PL42", "Road trip II", "https://img/pl.jpg")), lines(listed("v9", "Only", "NA"))});
    const PlaylistWithVideos again = awaitTask(service().importPlaylist(kLink));
    EXPECT_EQ(again.playlist.id, playlist.id);
    EXPECT_EQ(again.playlist.thumbnail, "https://img/pl.jpg");
    EXPECT_EQ(titles(stored(*playlist.id).videos), QStringList{"Only"});
    EXPECT_EQ(progressOf(*playlist.id), 0);
    // The second import must update the existing row. A second row for PL42 would make this 2.
    EXPECT_EQ(playlistCount(), 1);
}

// Stray lines among the entries are dropped and shift nothing.
TEST_F(PlaylistServiceTest, ImportReadsOneRecordPerEntry) {
    // The stray lines cover plain text, JSON cut off in the middle, valid JSON that is not an
    // object, and a blank line. Each entry is read from its own line, so a bad one cannot move a
    // title or thumbnail to the neighbouring video.
    fake.inOrder({lines(header("PL42", "List", "NA")),
                  lines(QStringList{"WARNING: a stray line"} + listed("v1", "First", "NA") +
                        QStringList{"{\"id\": \"cut"} + listed("v2", "Second", "NA") +
                        QStringList{"[1, 2]", "", "null"} + listed("v3", "Third", "https://img/3.jpg"))});
    const PlaylistWithVideos imported = awaitTask(service().importPlaylist(kLink));
    EXPECT_EQ(titles(imported.videos), (QStringList{"First", "Second", "Third"}));
    ASSERT_EQ(imported.videos.size(), 3);
    EXPECT_EQ(imported.videos[1].youtubeVideoId, "v2");
    EXPECT_EQ(imported.videos[2].thumbnail, "https://img/3.jpg");
}

TEST_F(PlaylistServiceTest, ImportedMixIsMarkedApproximate) {
    // The first title gets the suffix, the empty one becomes "Mix" before the suffix is added, and
    // the one that already says "Approximate" stays as it is, so the mark is not doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"My Mix", "My Mix (approximate mix)"},
        {"", "Mix (approximate mix)"},
        {"Approximate picks", "Approximate picks"},
    };
    for (const auto& [title, stored] : cases) {
        fake.forgetRuns();
        // The id RDv1 is what makes this a mix. All three cases import the same id, so the later
        // ones also replace the title stored before.
        fake.inOrder({lines(header("RDv1", title, "NA")), lines(listed("v1", "One", "NA"))});
        EXPECT_EQ(awaitTask(service().importPlaylist("https://www.youtube.com/watch?v=v1&list=RDv1"))
                      .playlist.title,
                  QString::fromUtf8(stored));
    }
}

TEST_F(PlaylistServiceTest, ImportFailuresCarryTheirMessages) {
    // Each case gives the scripted runs in order. An empty list means the link is refused before
    // the tool is started; one run means the header failed; two mean the header was good and the
    // video run failed or gave nothing usable. An entry needs both an id and a title here, so one
    // without a title and one without an id add up to no videos.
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
        {kLink, {lines(header("", "Title", "NA"))}, "PlaylistException: Could not extract playlist ID"},
        {kLink, {lines({"PL42", "Title", "NA"})}, "PlaylistException: Could not extract playlist ID"},
        {kLink,
         {lines(header("PL42", "T", "NA")), failing("")},
         "PlaylistException: Failed to fetch playlist videos"},
        {kLink,
         {lines(header("PL42", "T", "NA")), lines(listed("v1", "", "NA") + listed("", "x", "NA"))},
         "PlaylistException: No videos found in this playlist."},
    };
    for (const auto& c : cases) {
        fake.forgetRuns();
        fake.inOrder(c.runs);
        EXPECT_EQ(errorOf(service().importPlaylist(c.link)), c.error);
        // The number of runs shows where the import stopped: after a failed header the video run
        // must not be started at all.
        EXPECT_EQ(fake.runs().size(), std::min<qsizetype>(2, c.runs.size())) << c.error.toStdString();
    }
    // No case may leave a playlist behind, not even those whose header had already been read
    // successfully.
    EXPECT_EQ(playlistCount(), 0);

    // A missing tool is not the playlist's fault.
    fake.remove();
    // The error keeps its own type instead of becoming a PlaylistException, so a caller can tell a
    // tool that cannot be run from a playlist that cannot be imported.
    EXPECT_THROW(awaitTask(service().importPlaylist(kLink)), ToolRunError);
}

// Records what a streaming import reports, and whether the tool was still
// running at the time.
struct StreamLog {
    // The four lists grow only inside the callbacks. The events list joins both kinds of report,
    // which is what shows that the header came before the first video.
    QList<PlaylistRow> headers;
    QList<PlaylistVideoRow> videos;
    QList<int> indexes;
    QStringList events;
};

QCoro::Task<> streamInto(PlaylistService service, QString url, StreamLog& log, const FakeYtDlp& fake) {
    // Looks at the first recorded process only, so the answer is about the first run since the
    // records were last cleared. Before any process is recorded it says "ended".
    const auto toolRunning = [&fake] {
        return !fake.pids().isEmpty() && processExists(fake.pids().first()) ? "running" : "ended";
    };
    // The callbacks refer to locals of this coroutine, which is sound because the import is
    // awaited in the same statement and finishes before they go away.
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
    // The delay between lines keeps the tool alive for about a second. A service that waited for
    // the whole output would report the header only after the tool had ended, and the event texts
    // would say so.
    fake.always({{"stdout", QJsonArray{streamed("PL42", "Road trip", "v1", "First"),
                                       streamed("PL42", "Road trip", "v2", ""),
                                       streamed("PL42", "Road trip", "v3", "Third"),
                                       streamed("PL42", "Road trip", "v4", "Fourth"),
                                       streamed("PL42", "Road trip", "v5", "Fifth"),
                                       streamed("PL42", "Road trip", "v6", "Sixth")}},
                 {"line_delay", 0.2}});
    StreamLog log;
    awaitTask(streamInto(service(), kLink, log, fake));

    const QStringList streamArgs{"--no-warnings",
                                 "--skip-download",
                                 "--flat-playlist",
                                 "--print",
                                 kRecordTemplate,
                                 "--extractor-retries",
                                 "0",
                                 "--socket-timeout",
                                 "30",
                                 "--",
                                 kLink};
    EXPECT_EQ(fake.runs(), QList<QStringList>{streamArgs});
    ASSERT_GE(log.events.size(), 2);
    EXPECT_EQ(log.events[0], "header while tool running");
    EXPECT_EQ(log.events[1], "video 0 while tool running");
    EXPECT_EQ(log.indexes, (QList<int>{0, 1, 2, 3, 4, 5}));
    // An empty title is replaced by the video id here, hence "v2". The full import drops such an
    // entry instead.
    const QStringList expectedTitles{"First", "v2", "Third", "Fourth", "Fifth", "Sixth"};
    EXPECT_EQ(titles(log.videos), expectedTitles);

    ASSERT_EQ(log.headers.size(), 1);
    const PlaylistRow& header = log.headers.first();
    ASSERT_TRUE(header.id);
    EXPECT_EQ(header.title, "Road trip");
    // The video already carries the playlist's database id, so that id has to be known by the time
    // the first video is reported.
    EXPECT_EQ(log.videos.first().playlistId, *header.id);
    EXPECT_EQ(log.videos.first().thumbnail, thumbOf("v1"));

    const PlaylistWithVideos saved = stored(*header.id);
    EXPECT_EQ(saved.playlist.youtubePlaylistId, "PL42");
    EXPECT_EQ(saved.playlist.totalVideos, 6);
    // The tool gave no thumbnail for the playlist, so it takes the one of its first video, as in
    // the full import.
    EXPECT_EQ(saved.playlist.thumbnail, thumbOf("v1"));
    EXPECT_EQ(titles(saved.videos), expectedTitles);
    EXPECT_EQ(progressOf(*header.id), 0);
}

TEST_F(PlaylistServiceTest, StreamingSkipsUnusableLinesAndFillsMissingPlaylistFields) {
    // Four lines are unusable: a blank one, a tab-separated one, an object whose id is a number,
    // and an entry whose id is "NA". The first usable entry settles the header, so PL_OTHER in the
    // next one neither changes the playlist nor causes a second header.
    fake.always(lines({"", "PL\tList\tv0\tTab separated", "{\"id\": 3}", streamed("NA", "NA", "NA", "No id"),
                       streamed("NA", "NA", "v1", "One"), streamed("PL_OTHER", "Other", "v2", "Two")}));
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
        forty << streamed("PL42", "List", QString("v%1").arg(i), QString("Video %1").arg(i));
    // The videos column counts what the callback received before the run ended. In the first case
    // all 40 are reported and yet none may stay in the database. When nothing was reported, the
    // tool's own message is passed on, trimmed, or a general one if it is empty. The last case
    // ends without an error but prints no readable record.
    const struct {
        QJsonObject step;
        QString error;
        int videos;
    } cases[] = {
        // A tool error after some videos leaves the list incomplete: nothing is kept.
        {{{"stdout", QJsonArray::fromStringList(forty)}, {"stderr", "ERROR: rate limited"}, {"exit", 1}},
         "PlaylistException: yt-dlp stopped before the end of the playlist: rate limited",
         40},
        {failing("  ERROR: This playlist is private\n"), "PlaylistException: ERROR: This playlist is private",
         0},
        {failing(""), "PlaylistException: Failed to fetch playlist", 0},
        {lines({"PL42\tList\tv1\tOne", "[]"}), "PlaylistException: Could not read this playlist.", 0},
    };
    for (const auto& c : cases) {
        fake.always(c.step);
        StreamLog log;
        EXPECT_EQ(errorOf(streamInto(service(), kLink, log, fake)), c.error);
        EXPECT_EQ(log.videos.size(), c.videos) << c.error.toStdString();
    }
    EXPECT_EQ(playlistCount(), 0);
}

TEST_F(PlaylistServiceTest, StreamingReimportReplacesTheVideos) {
    fake.always(lines({streamed("PL42", "List", "a", "A"), streamed("PL42", "List", "b", "B")}));
    StreamLog first;
    awaitTask(streamInto(service(), kLink, first, fake));
    fake.always(lines({streamed("PL42", "List", "c", "C")}));
    StreamLog second;
    awaitTask(streamInto(service(), kLink, second, fake));
    // The same database id for both imports means the playlist was updated in place rather than
    // deleted and added anew under another id.
    EXPECT_EQ(second.headers.first().id, first.headers.first().id);
    const PlaylistWithVideos saved = stored(*first.headers.first().id);
    EXPECT_EQ(titles(saved.videos), QStringList{"C"});
    EXPECT_EQ(saved.playlist.totalVideos, 1);
}

// A re-import that does not reach the end of a complete list changes nothing.
TEST_F(PlaylistServiceTest, StreamingReimportThatFailsKeepsTheStoredPlaylist) {
    fake.always(lines({streamed("PL42", "Kept", "a", "A"), streamed("PL42", "Kept", "b", "B"),
                       streamed("PL42", "Kept", "c", "C")}));
    StreamLog first;
    awaitTask(streamInto(service(), kLink, first, fake));
    const qint64 id = *first.headers.first().id;
    onDb([id](SqliteConnection& db) {
        // A successful re-import sets this back to 0, as the full import test shows, so finding 7
        // afterwards proves that the failed one did not touch the progress.
        db.execute("UPDATE playlist_progress SET playback_position = 7 WHERE playlist_id = ?", {id});
    });
    const PlaylistWithVideos before = stored(id);

    // The title alone is 1000 characters. Repeated 17 * 1024 times it makes 17,408,000 bytes,
    // which is over 16 MiB (16,777,216 bytes) before the rest of each line is counted.
    const QString entry = streamed("PL42", "New title", "n", QString(1000, QChar('n')));
    const struct {
        const char* name;
        QJsonObject step;
        bool killAtFirstVideo;
        QString error;
    } cases[] = {
        {"killed midway",
         {{"stdout",
           QJsonArray{streamed("PL42", "New title", "x", "X"), streamed("PL42", "New title", "y", "Y")}},
          {"line_delay", 0.3},
          {"hang", true}},
         true,
         "PlaylistException: yt-dlp stopped before the end of the playlist. "
         "The stored playlist was kept as it was."},
        {"tool error after some videos",
         {{"stdout", QJsonArray{streamed("PL42", "New title", "x", "X")}},
          {"stderr", "ERROR: rate limited\n"},
          {"exit", 1}},
         false,
         "PlaylistException: yt-dlp stopped before the end of the playlist: rate limited. "
         "The stored playlist was kept as it was."},
        {"output over the limit",
         {{"stdout_repeat", QJsonObject{{"line", entry}, {"count", 17 * 1024}}}},
         false,
         "PlaylistException: yt-dlp printed more than 16 MiB; its output was discarded. "
         "The stored playlist was kept as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the kill below: the first process id must be the one of this case, not of an
        // earlier run.
        fake.forgetRuns();
        fake.always(c.step);
        const bool kill = c.killAtFirstVideo;
        const QString error = errorOf(service().importPlaylistStreaming(
            kLink, [](const PlaylistRow&) {},
            [this, kill](const PlaylistVideoRow&, int index) {
                // The leading :: is required, since the local bool named kill hides the system
                // call. The script's delay and hang keep the process alive, so the signal reaches
                // it in the middle of the run.
                if (kill && index == 0)
                    ::kill(pid_t(fake.pids().first()), SIGKILL);
            }));
        EXPECT_EQ(error, c.error);
        const PlaylistWithVideos after = stored(id);
        // Title, total, thumbnail, videos and progress are checked after each case, because the
        // failed runs had already delivered "New title" and its entries. The comparison with the
        // earlier state catches a partial replacement as well as a lost list.
        EXPECT_EQ(after.playlist.title, before.playlist.title);
        EXPECT_EQ(after.playlist.totalVideos, 3);
        EXPECT_EQ(after.playlist.thumbnail, before.playlist.thumbnail);
        EXPECT_EQ(titles(after.videos), (QStringList{"A", "B", "C"}));
        EXPECT_EQ(progressOf(id), 7);
    }
    EXPECT_EQ(playlistCount(), 1);
}

// Both ways of importing keep each field within its limit and strip control
// characters that would corrupt the display.
TEST_F(PlaylistServiceTest, BothImportPathsLimitAndCleanEachField) {
    // The huge title is 1 MiB and must come back as its first 500 characters. In the dirty one the
    // bell and escape characters vanish, the tab becomes a space and the line end is trimmed,
    // which gives "Bad[31m Title"; the printable rest of the colour sequence stays.
    const QString hugeTitle = QString(1024 * 1024, QChar('t'));
    const QString dirtyTitle = QString::fromUtf8("Bad\x07\x1b[31m\tTitle\r\n");

    fake.always(lines(
        {streamed("PL42", dirtyTitle, "v1", hugeTitle), streamed("PL42", dirtyTitle, "v2", dirtyTitle)}));
    StreamLog log;
    awaitTask(streamInto(service(), kLink, log, fake));
    const PlaylistWithVideos streamedList = stored(*log.headers.first().id);

    fake.forgetRuns();
    // Another playlist id than in the streaming part, so that this import adds a second playlist
    // and both can be compared at the end.
    fake.inOrder({lines(header("PL9", dirtyTitle, "NA")),
                  lines(listed("v1", hugeTitle, "NA") + listed("v2", dirtyTitle, "NA"))});
    const PlaylistWithVideos full =
        awaitTask(service().importPlaylist("https://www.youtube.com/playlist?list=PL9"));

    for (const PlaylistWithVideos& playlist : {streamedList, stored(*full.playlist.id)}) {
        EXPECT_EQ(playlist.playlist.title, "Bad[31m Title");
        ASSERT_EQ(playlist.videos.size(), 2);
        EXPECT_EQ(playlist.videos[0].title, QString(500, QChar('t')));
        EXPECT_EQ(playlist.videos[1].title, "Bad[31m Title");
    }
}

TEST_F(PlaylistServiceTest, StreamingStopsOnACallbackError) {
    // The delay keeps the tool busy with its second line when the callback throws on the first, so
    // the import has a live process to end.
    fake.always(
        {{"stdout", QJsonArray{streamed("PL42", "List", "a", "A"), streamed("PL42", "List", "b", "B")}},
         {"line_delay", 0.3}});
    const QString error = errorOf(service().importPlaylistStreaming(
        kLink, [](const PlaylistRow&) {},
        [](const PlaylistVideoRow&, int) { throw PlaylistException("receiver failed"); }));
    // The receiver's own message comes through as it is, without the wording used when the tool
    // itself stops early.
    EXPECT_EQ(error, "PlaylistException: receiver failed");
    EXPECT_FALSE(processExists(fake.pids().first())) << "the tool is not left running";
}

TEST_F(PlaylistServiceTest, DeleteRemovesProgressVideosAndPlaylist) {
    fake.inOrder({lines(header("PL42", "List", "NA")), lines(listed("v1", "One", "NA"))});
    const qint64 id = *awaitTask(service().importPlaylist(kLink)).playlist.id;
    awaitTask(service().deletePlaylist(id));
    EXPECT_EQ(playlistCount(), 0);
    // Checks for a missing row, not for position 0: a progress row that outlived its playlist
    // would give a value here.
    EXPECT_EQ(progressOf(id), std::nullopt);
    EXPECT_EQ(onDb([](SqliteConnection& db) {
                  return db.selectOne("SELECT COUNT(*) AS n FROM playlist_videos")->value("n").toLongLong();
              }),
              0);
}

} // namespace
