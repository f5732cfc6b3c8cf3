#include "services/online/stream_expiry.h"
#include "services/online/ytdlp_command.h"
#include "services/online/ytdlp_service.h"
#include "support/clock.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kLink = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
// The noon from which all expiry times below are counted. Tests move `now`, never this value.
const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 0));

// The complete command line of one resolution, compared word for word. Twelve arguments come
// before "--", a number that the test of the end-of-options marker relies on.
QStringList resolveArgs(const QString& format, const QString& url = kLink) {
    return {"--format",
            format,
            "--get-url",
            "--no-playlist",
            "--no-warnings",
            "--no-check-formats",
            "--extractor-retries",
            "1",
            "--socket-timeout",
            "20",
            "--http-chunk-size",
            "10M",
            "--",
            url};
}

// A successful run that prints these lines, one below the other.
QJsonObject urls(const QStringList& lines) {
    return {{"stdout", QJsonArray::fromStringList(lines)}};
}
// A run that fails: this text on the error output, and an exit code other than 0.
QJsonObject refusal(const QString& stderrText, int code = 1) {
    return {{"stderr", stderrText}, {"exit", code}};
}
// A run that does not end by itself, so the service has to stop it.
QJsonObject hang() {
    return {{"hang", true}};
}

class YtDlpServiceTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The function reads `now` at each call, so a test moves the service's time by assigning
        // to it.
        Clock::setOverride([this] { return now; });
        _mainService = &makeService();
    }

    void TearDown() override {
        // Background work still uses the clock and the database, so it has to finish before either
        // is taken away.
        for (auto& s : services)
            awaitTask(s->idle());
        Clock::reset();
    }

    // `limit` bounds a single run of the tool and `deadline` the whole resolution with all its
    // selectors and retries. `cap` is the most output that one run may print.
    YtDlpService& makeService(std::chrono::milliseconds limit = 10s,
                              qint64 cap = ToolProcess::kDefaultOutputCap,
                              std::chrono::milliseconds deadline = 30s) {
        YtDlpService::Options options;
        options.resolveLimit = limit;
        options.resolveDeadline = deadline;
        options.metadataLimit = limit;
        options.outputCap = cap;
        // Takes the place of the real back-off: the requested time is noted and the coroutine goes
        // on at once.
        options.wait = [this](std::chrono::milliseconds d) -> QCoro::Task<> {
            waits << d;
            if (onWait)
                onWait();
            co_return;
        };
        // Held by pointer, so references handed out earlier stay valid when the vector grows.
        services.push_back(std::make_unique<YtDlpService>(options));
        return *services.back();
    }

    // Besides connecting the database, this loads the saved rows, so rows meant to be found at
    // start-up must be inserted before the call.
    YtDlpService& withDatabase(YtDlpService& s) {
        awaitTask(s.initDatabase(*database));
        return s;
    }

    // Waits until no service has background work left, such as a save or a prefetch.
    void settle() {
        for (auto& s : services)
            awaitTask(s->idle());
    }

    qint64 rowCount(const QString& table) {
        return onDb([table](SqliteConnection& db) {
            // A table name cannot be a bound parameter in SQL, so it is joined to the text.
            return db.selectOne("SELECT COUNT(*) AS n FROM " + table)->value("n").toLongLong();
        });
    }

    // Empty when the table has no row for the link.
    std::optional<SqlRow> row(const QString& table, const QString& url) {
        return onDb([table, url](SqliteConnection& db) {
            return db.selectOne("SELECT * FROM " + table + " WHERE url = ?", {url});
        });
    }

    // The service of the test, without a database until withDatabase().
    YtDlpService& service() { return *_mainService; }

    QDateTime now = kNow;
    FakeYtDlp fake;
    QList<std::chrono::milliseconds> waits;
    // Runs at each back-off wait.
    std::function<void()> onWait;
    std::vector<std::unique_ptr<YtDlpService>> services;

private:
    YtDlpService* _mainService = nullptr;
};

TEST_F(YtDlpServiceTest, ResolvesOnceThenAnswersFromMemoryAndTheDatabase) {
    YtDlpService& s = withDatabase(service());
    // Lines that are not addresses are passed over; the first address is the video and the second
    // the audio.
    fake.always(urls({"WARNING: ignored", "https://video.example/v", "https://audio.example/a"}));

    const YtDlpResult first = awaitTask(s.resolveUrl(kLink));
    EXPECT_EQ(first, (YtDlpResult{"https://video.example/v", "https://audio.example/a"}));
    // The answer comes from memory, which the single recorded run below confirms.
    EXPECT_EQ(awaitTask(s.resolveUrl(kLink)), first);
    EXPECT_EQ(fake.runs(), QList<QStringList>{resolveArgs(YtDlpCommand::kResolveSelectors[0])});
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 1}, {"metadataCache", 0}}));

    // The result is returned before the row is written, so reading the table without this wait
    // could find nothing.
    settle();
    const auto saved = row("url_cache", kLink);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("video_url"), "https://video.example/v");
    EXPECT_EQ(saved->value("audio_url"), "https://audio.example/a");
    // No expiry in the stream URLs: the row lives five hours.
    EXPECT_EQ(saved->value("expires_at"), "2024-05-01T17:00:00.000");

    // A new run of the program opens the link from the table.
    YtDlpService& restarted = withDatabase(makeService());
    EXPECT_EQ(awaitTask(restarted.resolveUrl(kLink)), first);
    // Still the one run of the first service; the new one found the saved row.
    EXPECT_EQ(fake.runs().size(), 1);
}

TEST_F(YtDlpServiceTest, ALinkIsAlwaysPassedAfterTheEndOfOptionsMarker) {
    fake.always(urls({"https://v/1"}));
    // A link that looks like an option. After "--" the tool reads it as an address.
    awaitTask(service().resolveUrl("--exec=touch /tmp/pwned"));
    // Skips the twelve arguments in front, leaving the marker and the link.
    EXPECT_EQ(fake.runs().first().mid(12), (QStringList{"--", "--exec=touch /tmp/pwned"}));
}

TEST_F(YtDlpServiceTest, SelectorsAreTriedInOrderUntilOneGivesAUrl) {
    // Two ways for a selector to fail: the tool exits with an error, or it ends well without
    // printing an address. Both lead on to the next selector.
    fake.inOrder({refusal("ERROR: no avc1"), urls({"nothing useful"}), urls({"https://v/best"})});
    EXPECT_EQ(awaitTask(service().resolveUrl(kLink)).videoUrl, "https://v/best");
    EXPECT_EQ(fake.runs(), (QList<QStringList>{resolveArgs(YtDlpCommand::kResolveSelectors[0]),
                                               resolveArgs(YtDlpCommand::kResolveSelectors[1]),
                                               resolveArgs(YtDlpCommand::kResolveSelectors[2])}));
    // Back-off belongs to time-outs; going on to the next selector involves no wait.
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(YtDlpServiceTest, RefusedLinkEndsWithTheToolsMessageAndLeavesNothingBehind) {
    YtDlpService& s = withDatabase(service());
    // The message is the text of the "ERROR:" line without the lines around it. If the tool
    // printed nothing, the exit code is named, and if it succeeded without an address, a fixed
    // text is used.
    const struct {
        QJsonObject step;
        QString error;
    } cases[] = {
        {refusal("WARNING: x\nERROR: Private video\nsee above"), "YtDlpException: Private video"},
        {refusal("", 2), "YtDlpException: yt-dlp failed (code 2)"},
        {urls({"no url"}), "YtDlpException: No playable URL found for this format."},
    };
    for (const auto& c : cases) {
        // Runs add up over the whole test, so each case is measured from its own starting count.
        const int before = fake.runs().size();
        fake.always(c.step);
        EXPECT_EQ(errorOf(s.resolveUrl(kLink)), c.error);
        // Full rounds for the second and third case also show that a failure is not remembered:
        // the same link is tried afresh.
        EXPECT_EQ(fake.runs().size() - before, 3) << "one run per selector";
    }
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(s.getCacheStats()["resolveCache"], 0);
    settle();
    EXPECT_EQ(rowCount("url_cache"), 0);
}

TEST_F(YtDlpServiceTest, TimeOutsAreRetriedWithBackOffThenReported) {
    // Runs shorter than the deadline leave room for every attempt.
    YtDlpService& s = makeService(500ms, ToolProcess::kDefaultOutputCap, 10s);
    fake.always(hang());
    EXPECT_EQ(errorOf(s.resolveUrl(kLink)),
              "YtDlpException: Video resolve timed out (10s). Check your network and try again.");
    // Three attempts per selector: 1 s and 2 s between them.
    EXPECT_EQ(waits, (QList<std::chrono::milliseconds>{1s, 2s, 1s, 2s, 1s, 2s}));
    // (A run killed before the script got to record itself is not listed.)
    const QList<QStringList> runs = fake.runs();
    EXPECT_LE(runs.size(), 9);
    for (const QStringList& run : runs) {
        EXPECT_TRUE(std::any_of(YtDlpCommand::kResolveSelectors.begin(),
                                YtDlpCommand::kResolveSelectors.end(),
                                [&](const QString& selector) { return run == resolveArgs(selector); }));
    }
    // A timed-out run must be ended as a process, not merely given up on.
    for (const qint64 pid : fake.pids())
        EXPECT_FALSE(processExists(pid)) << "run " << pid << " left behind";
}

// A hanging tool costs the user one deadline, not one per attempt, and the
// message names that deadline.
TEST_F(YtDlpServiceTest, AHangingToolGetsOneDeadlineForTheWholeResolution) {
    // A single run could take 30 s, but the deadline of 1.5 s cuts the first one short and leaves
    // no time for another.
    YtDlpService& s = makeService(30s, ToolProcess::kDefaultOutputCap, 1500ms);
    fake.always(hang());
    EXPECT_EQ(errorOf(s.resolveUrl(kLink)),
              "YtDlpException: Video resolve timed out (1.5s). Check your network and try again.");
    EXPECT_EQ(fake.runs().size(), 1) << "no attempt that could not finish in time";
    EXPECT_TRUE(waits.isEmpty());
    // A new call gets a deadline of its own, and a fixed quality is bound by it as well.
    EXPECT_EQ(errorOf(s.resolveQuality(kLink, 720)),
              "YtDlpException: Video resolve timed out (1.5s). Check your network and try again.");
    for (const qint64 pid : fake.pids())
        EXPECT_FALSE(processExists(pid)) << "run " << pid << " left behind";
}

TEST_F(YtDlpServiceTest, AnAttemptAfterATimeOutMaySucceed) {
    YtDlpService& s = makeService(500ms);
    // The first run hangs until its 500 ms are over, and only then does the service ask for a
    // wait.
    fake.always(hang());
    // The network recovers during the first wait.
    onWait = [this] { fake.always(urls({"https://v/after-retry"})); };
    EXPECT_EQ(awaitTask(s.resolveUrl(kLink)).videoUrl, "https://v/after-retry");
    // One wait means that the second attempt succeeded and the third was not needed.
    EXPECT_EQ(waits, QList<std::chrono::milliseconds>{1s});
}

TEST_F(YtDlpServiceTest, AMissingToolIsReportedAtOnceWithHowToInstallIt) {
    fake.remove();
    EXPECT_EQ(errorOf(service().resolveUrl(kLink)), "YtDlpException: yt-dlp is not installed. Install it "
                                                    "with \"sudo apt install yt-dlp\" and try again.");
    // Waiting cannot bring back a missing program, so it is not treated like a time-out.
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(YtDlpServiceTest, RunawayOutputIsTreatedAsAFailedSelector) {
    YtDlpService& s = makeService(10s, 4096);
    // 10000 characters against a cap of 4096 bytes.
    fake.always({{"stdout", QString(10000, 'h')}});
    const QString error = errorOf(s.resolveUrl(kLink));
    EXPECT_TRUE(error.startsWith("YtDlpException: yt-dlp printed more than")) << error.toStdString();
    // Too much output counts against the selector alone, so all three get their turn before the
    // error is reported.
    EXPECT_EQ(fake.runs().size(), 3);
}

TEST_F(YtDlpServiceTest, ConcurrentCallsForOneLinkShareOneRunAndItsOutcome) {
    YtDlpService& s = service();
    for (const bool succeeds : {true, false}) {
        const int before = fake.runs().size();
        QJsonObject step = succeeds ? urls({"https://v/shared"}) : refusal("ERROR: Video unavailable");
        // Keeps the first run going for 0.3 s, long enough for the second call to find it under
        // way.
        step["delay"] = 0.3;
        fake.always(step);
        // Both tasks are started before either is awaited; awaiting the first here would leave
        // nothing to share.
        auto first = s.resolveUrl(kLink);
        auto second = s.resolveUrl(kLink);
        const QString expected = succeeds ? "no error" : "YtDlpException: Video unavailable";
        EXPECT_EQ(errorOf(std::move(first)), expected);
        EXPECT_EQ(errorOf(std::move(second)), expected);
        // Failure: one run per selector, shared by both callers.
        EXPECT_EQ(fake.runs().size() - before, succeeds ? 1 : 3);
        // Otherwise the second round would be answered from memory and the failure never reached.
        s.clearCache();
    }
}

TEST_F(YtDlpServiceTest, StreamsCloseToTheirExpiryAreResolvedAgain) {
    YtDlpService& s = withDatabase(service());
    const QDateTime videoExpiry = kNow.addSecs(3600);
    const QDateTime audioExpiry = kNow.addSecs(1800); // the earlier one counts
    // The expiry is read from both spellings, as a query parameter in the video address and as a
    // part of the path in the audio address.
    fake.always(urls({QString("https://v/videoplayback?expire=%1&sig=1").arg(videoExpiry.toSecsSinceEpoch()),
                      QString("https://a/videoplayback/expire/%1/sig").arg(audioExpiry.toSecsSinceEpoch())}));
    awaitTask(s.resolveUrl(kLink));
    settle();
    // Streams count as expired 300 s early. The audio ends at 12:30, so the row expires at 12:25,
    // although the video would last until 13:00.
    EXPECT_EQ(row("url_cache", kLink)->value("expires_at"), StreamExpiry::toText(audioExpiry.addSecs(-300)));

    // At 12:24:59 the stored answer still serves; at 12:25:00 exactly, it no longer does.
    now = audioExpiry.addSecs(-301);
    awaitTask(s.resolveUrl(kLink));
    EXPECT_EQ(fake.runs().size(), 1);
    now = audioExpiry.addSecs(-300);
    awaitTask(s.resolveUrl(kLink));
    EXPECT_EQ(fake.runs().size(), 2);
}

TEST_F(YtDlpServiceTest, QualityVariantsAreCappedRunsKeptInMemoryOnly) {
    YtDlpService& s = withDatabase(service());
    fake.always(urls({"https://v/720"}));
    EXPECT_EQ(awaitTask(s.resolveQuality(kLink, 720)).videoUrl, "https://v/720");
    EXPECT_EQ(awaitTask(s.resolveQuality(kLink, 720)).videoUrl, "https://v/720");
    // Two calls and one run: the second was answered from memory. The height is part of the
    // selector that is passed to the tool.
    EXPECT_EQ(fake.runs(), QList<QStringList>{resolveArgs(YtDlpCommand::formatForHeight(720))});
    settle();
    EXPECT_EQ(rowCount("url_cache"), 0);
    // Variants are kept apart from ordinary resolutions, so this count does not include them.
    EXPECT_EQ(s.getCacheStats()["resolveCache"], 0);

    // Auto is the ordinary resolution.
    awaitTask(s.resolveQuality(kLink, 0));
    EXPECT_EQ(fake.runs().last(), resolveArgs(YtDlpCommand::kResolveSelectors[0]));
    EXPECT_EQ(s.getCacheStats()["resolveCache"], 1);

    // One run, no retry, the error unchanged.
    fake.always(refusal("ERROR: Requested format is not available"));
    EXPECT_EQ(errorOf(s.resolveQuality(kLink, 480)), "YtDlpException: Requested format is not available");
    // One run each for 720, auto and 480. The refused 480 did not go on to other selectors.
    EXPECT_EQ(fake.runs().size(), 3);
    YtDlpService& slow = makeService(500ms);
    fake.always(hang());
    // The run was stopped after 500 ms, yet the text names the 30 s deadline, the default in
    // makeService().
    EXPECT_EQ(errorOf(slow.resolveQuality(kLink, 360)),
              "YtDlpException: Video resolve timed out (30s). Check your network and try again.");
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(YtDlpServiceTest, PrewarmStartsEachMissingHeightOnce) {
    YtDlpService& s = service();
    // The answer depends on the height found in the arguments, so two runs started together each
    // get their own address. The delay of 0.2 s keeps both going while the second request comes
    // in.
    fake.setScenario({{"match", QJsonArray{QJsonObject{{"contains", "height<=720"},
                                                       {"stdout", QJsonArray{"https://v/720"}},
                                                       {"delay", 0.2}},
                                           QJsonObject{{"contains", "height<=480"},
                                                       {"stdout", QJsonArray{"https://v/480"}},
                                                       {"delay", 0.2}}}}});
    s.prewarmQualities("https://example.org/clip.mp4"); // needs no resolving
    s.prewarmQualities(kLink);
    s.prewarmQualities(kLink); // both already running
    settle();
    s.prewarmQualities(kLink); // both fresh
    settle();
    QList<QStringList> expected{resolveArgs(YtDlpCommand::formatForHeight(720)),
                                resolveArgs(YtDlpCommand::formatForHeight(480))};
    auto runs = fake.runs();
    // The two runs are started together and may be recorded in either order, so both lists are
    // sorted before the comparison.
    std::sort(runs.begin(), runs.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(awaitTask(s.resolveQuality(kLink, 480)).videoUrl, "https://v/480");
    // The prewarmed address served the request, so no third run was needed.
    EXPECT_EQ(fake.runs().size(), 2);
}

TEST_F(YtDlpServiceTest, InvalidateForgetsEveryStreamOfTheLinkOnly) {
    YtDlpService& s = withDatabase(service());
    const QString longer = kLink + "x"; // begins with the same text
    fake.always(urls({"https://v/1"}));
    awaitTask(s.resolveUrl(kLink));
    awaitTask(s.resolveQuality(kLink, 720));
    awaitTask(s.resolveQuality(kLink, 480));
    awaitTask(s.resolveQuality(longer, 720));
    settle();
    // The ordinary resolution, two heights of the link, and one height of the longer link.
    ASSERT_EQ(fake.runs().size(), 4);

    awaitTask(s.invalidate(kLink));
    EXPECT_FALSE(row("url_cache", kLink));
    // Still in memory: a match by leading text would have dropped this one along with the shorter
    // link.
    awaitTask(s.resolveQuality(longer, 720));
    EXPECT_EQ(fake.runs().size(), 4);
    awaitTask(s.resolveQuality(kLink, 720));
    awaitTask(s.resolveQuality(kLink, 480));
    awaitTask(s.resolveUrl(kLink));
    // All three streams of the link were forgotten, so each needs a new run: 4 + 3.
    EXPECT_EQ(fake.runs().size(), 7);
}

TEST_F(YtDlpServiceTest, PrefetchResolvesOnlyWhatIsMissing) {
    YtDlpService& s = service();
    fake.always(urls({"https://v/1"}));
    // The address of a video file needs no resolving, so the tool is not started.
    s.prefetch("https://example.org/direct.mp4");
    s.prefetch(kLink);
    settle();
    s.prefetch(kLink);
    settle();
    EXPECT_EQ(fake.runs().size(), 1);
    awaitTask(s.resolveUrl(kLink));
    EXPECT_EQ(fake.runs().size(), 1);

    fake.always(refusal("ERROR: gone"));
    s.prefetch(kLink + "&t=1"); // its error goes nowhere
    settle();
    // The failed prefetch tried all three selectors: 1 + 3.
    EXPECT_EQ(fake.runs().size(), 4);
}

TEST_F(YtDlpServiceTest, SavingPrunesExpiredAndOldestRowsDownTo500) {
    YtDlpService& s = withDatabase(service());
    onDb([](SqliteConnection& db) {
        db.transaction([&] {
            for (int i = 0; i < 502; ++i) {
                db.execute(
                    "INSERT INTO url_cache (url, video_url, cached_at, expires_at) VALUES (?, ?, ?, ?)",
                    {QString("https://old/%1").arg(i), "https://v",
                     QString("2024-01-01 10:00:00.%1").arg(i, 3, 10, QChar('0')), "2099-01-01T00:00:00.000"});
            }
            db.execute(
                "INSERT INTO url_cache (url, video_url, expires_at) VALUES ('https://expired', 'v', ?)",
                {"2024-05-01T11:59:59.999"});
            db.execute(
                "INSERT INTO metadata_cache (url, title, expires_at) VALUES ('https://expired', 't', ?)",
                {"2024-05-01T12:00:00.000"});
        });
    });
    fake.always(urls({"https://v/new"}));
    awaitTask(s.resolveUrl(kLink));
    settle();
    // 502 old rows, one expired and the new one make 504. The expired row goes first, and then the
    // three oldest, 0 to 2, bring the count down to 500.
    EXPECT_EQ(rowCount("url_cache"), 500);
    EXPECT_EQ(rowCount("metadata_cache"), 0);
    EXPECT_TRUE(row("url_cache", kLink));
    for (const char* gone : {"https://old/0", "https://old/1", "https://old/2", "https://expired"})
        EXPECT_FALSE(row("url_cache", gone)) << gone;
    EXPECT_TRUE(row("url_cache", "https://old/3"));
}

TEST_F(YtDlpServiceTest, StartUpLoadsUnexpiredRowsAndStillChecksTheStreamsOwnExpiry) {
    // The stream ends in 120 s, inside the margin of 300 s, while its row claims to be valid for
    // another hour.
    const QString nearlyExpired =
        QString("https://v/videoplayback?expire=%1").arg(kNow.addSecs(120).toSecsSinceEpoch());
    onDb([nearlyExpired](SqliteConnection& db) {
        const QString later = "2024-05-01T13:00:00.000";
        db.execute("INSERT INTO url_cache (url, video_url, audio_url, expires_at) VALUES (?, ?, ?, ?)",
                   {"https://youtu.be/good", "https://v/good", "https://a/good", later});
        // Without an expiry the row does not go out of date.
        db.execute("INSERT INTO url_cache (url, video_url, expires_at) VALUES (?, ?, NULL)",
                   {"https://youtu.be/forever", "https://v/forever"});
        db.execute("INSERT INTO url_cache (url, video_url, expires_at) VALUES (?, ?, ?)",
                   {"https://youtu.be/stale-row", "https://v/stale", "2024-05-01T11:00:00.000"});
        db.execute("INSERT INTO url_cache (url, video_url, expires_at) VALUES (?, ?, ?)",
                   {"https://youtu.be/near", nearlyExpired, later});
        db.execute(
            "INSERT INTO metadata_cache (url, title, duration_seconds, expires_at) VALUES (?, ?, ?, ?)",
            {"https://youtu.be/good", "Good", 61, later});
    });
    YtDlpService& s = withDatabase(service());
    // Three of the four links are loaded. "near" is among them because loading looks only at the
    // row's expiry; the stream's own is checked on use.
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 3}, {"metadataCache", 1}}));
    EXPECT_FALSE(row("url_cache", "https://youtu.be/stale-row")) << "pruned after loading";

    fake.always(urls({"https://v/fresh"}));
    EXPECT_EQ(awaitTask(s.resolveUrl("https://youtu.be/good")),
              (YtDlpResult{"https://v/good", "https://a/good"}));
    EXPECT_EQ(awaitTask(s.resolveUrl("https://youtu.be/forever")).videoUrl, "https://v/forever");
    EXPECT_TRUE(fake.runs().isEmpty());
    // The loaded address is turned down for its own expiry, and this is the only link that starts
    // the tool.
    EXPECT_EQ(awaitTask(s.resolveUrl("https://youtu.be/near")).videoUrl, "https://v/fresh");
    EXPECT_EQ(fake.runs().size(), 1);
}

TEST_F(YtDlpServiceTest, DatabaseStepsAreSkippedUntilInitAndNeverThrow) {
    YtDlpService& s = service();
    fake.always(urls({"https://v/1"}));
    awaitTask(s.resolveUrl(kLink));
    // With no database set, these steps have nothing to work on and must simply return.
    awaitTask(s.loadCachesFromDb());
    awaitTask(s.invalidate(kLink));
    awaitTask(s.clearDatabaseCaches());
    settle();
    EXPECT_EQ(rowCount("url_cache"), 0);

    // A database that was never opened: every step fails inside and is swallowed.
    DatabaseService closed(dir() + "/never-opened.db");
    YtDlpService& other = makeService();
    awaitTask(other.initDatabase(closed));
    awaitTask(other.resolveUrl(kLink));
    awaitTask(other.invalidate(kLink));
    awaitTask(other.clearDatabaseCaches());
    EXPECT_EQ(awaitTask(other.fetchInfo(kLink)), std::nullopt); // the fake prints no JSON here
}

TEST_F(YtDlpServiceTest, FetchInfoStripsControlCharactersFromTheTitle) {
    // In the raw string the escapes reach the service as JSON escapes and become real control
    // characters only when it parses them.
    fake.always({{"stdout", R"({"title": "Bad\u0007\u001b[31m\tTitle\r\n", "url": "https://v/1"})"}});
    const auto info = awaitTask(service().fetchInfo(kLink));
    ASSERT_TRUE(info);
    // The bell and escape characters vanish, the tab becomes a space and the line end is cut off.
    // "[31m" stays, since without the escape character it is ordinary text.
    EXPECT_EQ(info->metadata.title, "Bad[31m Title");
}

TEST_F(YtDlpServiceTest, ClearOperations) {
    YtDlpService& s = withDatabase(service());
    // A title and an address in one answer fill both caches with a single run.
    fake.always({{"stdout", R"({"title": "T", "url": "https://v/1"})"}});
    awaitTask(s.fetchInfo(kLink));
    fake.always(urls({"https://v/q"}));
    awaitTask(s.resolveQuality(kLink, 720));
    settle();
    // The 720 variant is in memory too but is not part of the count.
    ASSERT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 1}, {"metadataCache", 1}}));

    s.clearResolveCache();
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 0}, {"metadataCache", 1}}));
    s.clearCache();
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 0}, {"metadataCache", 0}}));
    awaitTask(s.resolveQuality(kLink, 720));
    // One run for the information and two for 720, before and after clearing.
    EXPECT_EQ(fake.runs().size(), 3) << "quality variants are cleared too";

    // Clearing the memory leaves the tables alone; they have a call of their own. The quality
    // variant was never saved, so there is one row.
    EXPECT_EQ(rowCount("url_cache"), 1);
    EXPECT_EQ(rowCount("metadata_cache"), 1);
    awaitTask(s.clearDatabaseCaches());
    EXPECT_EQ(rowCount("url_cache"), 0);
    EXPECT_EQ(rowCount("metadata_cache"), 0);
}

TEST_F(YtDlpServiceTest, FetchInfoReadsTheJsonAndCachesMetadataAndStreams) {
    YtDlpService& s = withDatabase(service());
    LogCapture log("[YtDlpService]");
    // "NA" is what yt-dlp prints for a missing value and is taken as no title. The format whose
    // vcodec is "none" supplies the audio. The JSON names no thumbnail, so its address is built
    // from the video's id.
    fake.always({{"stdout", QString::fromUtf8(
                                QJsonDocument(QJsonObject{{"title", "NA"},
                                                          {"duration", 212.7},
                                                          {"requested_formats",
                                                           QJsonArray{QJsonObject{{"url", "https://v/dash"},
                                                                                  {"vcodec", "avc1"}},
                                                                      QJsonObject{{"url", "https://a/dash"},
                                                                                  {"vcodec", "none"},
                                                                                  {"acodec", "mp4a"}}}}})
                                    .toJson())}});
    const QString link = "youtu.be/dQw4w9WgXcQ?si=tracking&t=5";
    const auto info = awaitTask(s.fetchInfo(link));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->metadata.title, std::nullopt);
    EXPECT_EQ(info->metadata.thumbnailUrl, "https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg");
    // The fraction is dropped: 212.7 becomes 212, which is 3 minutes and 32 seconds.
    EXPECT_EQ(info->metadata.durationLabel(), "3:32");
    const QStringList metadataArgs{"--format",
                                   YtDlpCommand::kMetadataSelector,
                                   "--dump-single-json",
                                   "--no-playlist",
                                   "--no-warnings",
                                   "--no-check-formats",
                                   "--extractor-retries",
                                   "3",
                                   "--socket-timeout",
                                   "20",
                                   "--",
                                   "https://youtu.be/dQw4w9WgXcQ?t=5"};
    EXPECT_EQ(fake.runs(), QList<QStringList>{metadataArgs});
    EXPECT_EQ(log.lines(),
              QStringList{"[YtDlpService] fetchInfo ok: title=null thumb=true dur=212 dash=true"});

    // Cached under the link as the caller passed it.
    EXPECT_EQ(awaitTask(s.resolveUrl(link)), (YtDlpResult{"https://v/dash", "https://a/dash"}));
    // The streams came with the information, so resolving the link takes no further run.
    EXPECT_EQ(fake.runs().size(), 1);
    EXPECT_EQ(s.getCacheStats()["metadataCache"], 1);
    settle();
    const auto meta = row("metadata_cache", link);
    ASSERT_TRUE(meta);
    // A missing title is saved as NULL, not as the text "NA".
    EXPECT_FALSE(meta->value("title").isValid());
    EXPECT_EQ(meta->value("duration_seconds"), 212);
    // Metadata is kept for seven days, much longer than the streams.
    EXPECT_EQ(meta->value("expires_at"), "2024-05-08T12:00:00.000");
    EXPECT_TRUE(row("url_cache", link));

    // No streams and no title or thumbnail: nothing is cached.
    log.clear();
    fake.always({{"stdout", R"({"duration": 5})"}});
    const auto bare = awaitTask(s.fetchInfo("https://example.org/page"));
    ASSERT_TRUE(bare);
    // The duration is still handed to the caller, although by itself it is not worth a cache
    // entry.
    EXPECT_EQ(bare->metadata.durationSeconds, 5);
    EXPECT_EQ(log.lines(), QStringList{"[YtDlpService] fetchInfo: no playable URL in JSON (metadata only)"});
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 1}, {"metadataCache", 1}}));
}

TEST_F(YtDlpServiceTest, OnlyHttpAddressesAreKeptAsStreams) {
    YtDlpService& s = service();
    // Either not a string at all or not an http or https address with a host. The list holds a
    // good address, but it is still a list and is not unpacked.
    const QJsonValue notStreams[] = {QJsonObject{{"a", 1}},
                                     "file:///etc/passwd",
                                     "/etc/passwd",
                                     "javascript:alert(1)",
                                     "http:/no-host",
                                     "//example.org/relative",
                                     "httpx://example.org/v",
                                     QJsonArray{"https://example.org/v"},
                                     42};
    for (const QJsonValue& url : notStreams) {
        // The same value stands in both places where a stream address is looked for, so neither
        // can make up for the other.
        const QByteArray json =
            QJsonDocument(
                QJsonObject{{"title", "T"},
                            {"url", url},
                            {"requested_formats", QJsonArray{QJsonObject{{"url", url}, {"vcodec", "avc1"}}}}})
                .toJson(QJsonDocument::Compact);
        fake.always({{"stdout", QString::fromUtf8(json)}});
        const auto info = awaitTask(s.fetchInfo(kLink));
        ASSERT_TRUE(info) << json.toStdString();
        // A bad address costs only the stream; the rest of the information is still used.
        EXPECT_EQ(info->metadata.title, "T");
        EXPECT_EQ(s.getCacheStats()["resolveCache"], 0) << json.toStdString();
    }
    // The scheme is recognised in any case, and the address is returned as it was printed.
    // "httpfoo" shows that beginning with "http" is not enough.
    fake.always(urls({"file:///etc/passwd", "httpfoo", "HTTPS://Example.org/v", "http://example.org/a"}));
    EXPECT_EQ(awaitTask(s.resolveUrl(kLink)), (YtDlpResult{"HTTPS://Example.org/v", "http://example.org/a"}));
}

TEST_F(YtDlpServiceTest, FetchInfoFailuresYieldNoneWithALogLine) {
    // The short limit is for the hanging case, which has to run into it.
    YtDlpService& s = makeService(300ms);
    LogCapture log("[YtDlpService]");
    const struct {
        QJsonObject step;
        const char* logLine;
    } cases[] = {
        {refusal("ERROR: Sign in to confirm\n", 1),
         "[YtDlpService] fetchInfo exit 1: ERROR: Sign in to confirm"},
        {{{"stdout", "{\"title\": "}}, "[YtDlpService] fetchInfo error: malformed JSON"},
        {{{"stdout", "[1, 2]"}}, "[YtDlpService] fetchInfo error: the JSON output is not an object"},
        {{{"stdout_base64", QString::fromLatin1(QByteArray("\xff\xfe{").toBase64())}},
         "[YtDlpService] fetchInfo error: malformed JSON"},
        {hang(), "[YtDlpService] fetchInfo timeout"},
    };
    for (const auto& c : cases) {
        log.clear();
        fake.always(c.step);
        // Unlike resolveUrl(), this call turns failures into an empty result, and the log line is
        // the only trace of the cause.
        EXPECT_EQ(awaitTask(s.fetchInfo(kLink)), std::nullopt) << c.logLine;
        ASSERT_EQ(log.lines().size(), 1) << c.logLine;
        EXPECT_TRUE(log.lines().first().startsWith(c.logLine)) << log.lines().first().toStdString();
    }
    for (const qint64 pid : fake.pids())
        EXPECT_FALSE(processExists(pid));

    log.clear();
    // A missing tool is handled in the same way: no result and one line that says why.
    fake.remove();
    EXPECT_EQ(awaitTask(s.fetchInfo(kLink)), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith("[YtDlpService] fetchInfo error: yt-dlp is not installed."));
    // None of the failures left an entry in either cache, so a later call starts afresh.
    EXPECT_EQ(s.getCacheStats(), (QMap<QString, int>{{"resolveCache", 0}, {"metadataCache", 0}}));
}

} // namespace
