// The player screen's state on real parts: libmpv without window or sound card
// playing ffmpeg-made files, the fake yt-dlp answering with streams served on
// 127.0.0.1, and a real library database for the stored preferences.
#include "database/library_store.h"
#include "mpv/mpv_properties.h"
#include "player/media_engine.h"
#include "player/playback_error.h"
#include "screens/player/player_screen_state.h"
#include "services/online/ytdlp_command.h"
#include "services/online/ytdlp_service.h"
#include "support/clock.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/loopback_http_server.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

#include "support/scripted_dialogs.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <signal.h>

using namespace std::chrono_literals;

namespace {

// The build passes the directory as a macro, which has to expand to a plain string literal because
// QStringLiteral puts a prefix on it at compile time.
const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
// The null outputs need neither a display nor a sound device, yet mpv still plays at normal speed.
// The tests depend on that: they wait for positions to advance in real time.
const MediaEngine::Options Headless{{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}};
const QString kLink = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
const QString kOtherLink = "https://www.youtube.com/watch?v=aaaaaaaaaaa";

// The path doubles as the id, so a check of the engine's loadedVideoId() against video.id also
// tells which file was loaded.
VideoItem localVideo(const QString& path) {
    VideoItem item;
    item.id = path;
    item.title = QStringLiteral("Local");
    item.sourceType = VideoSourceType::local;
    item.path = path;
    return item;
}

VideoItem onlineVideo(const QString& link = kLink) {
    VideoItem item;
    item.id = link;
    item.title = QStringLiteral("Online");
    item.sourceType = VideoSourceType::youtube;
    item.path = link;
    return item;
}

// Builds the answer the fake gives to a run: the lines it prints and a delay in seconds. A delay
// such as 1.0 keeps a link unresolved long enough for a test to start something else meanwhile.
QJsonObject streams(const QStringList& lines, double delaySeconds = 0) {
    return {{"stdout", QJsonArray::fromStringList(lines)}, {"delay", delaySeconds}};
}

// Waits that the tests shorten; the prewarm of lower qualities stays out of the way.
PlayerTiming testTiming() {
    PlayerTiming timing;
    timing.resumeWait = 400ms;
    timing.audioWait = 1200ms;
    timing.trackListWait = 600ms;
    // The stalled stream test has to sit through this wait twice, once for each attempt, about 3
    // seconds in all and well inside its 15 second limits.
    timing.startWatchdog = 1500ms;
    timing.resolvingTick = 20ms;
    // An hour outlasts any test here, so the exact run counts checked below, one for a plain start
    // and two after a retry, hold only the loads under test.
    timing.prewarmDelay = 1h;
    timing.audioAddRetry = 50ms;
    timing.errorGrace = 100ms;
    return timing;
}

class PlayerScreenStateTest : public DatabaseFixture {
protected:
    // The base class goes first because the store is built on its database. An ASSERT that fails
    // here makes googletest skip the test body, so the tests can take a ready engine and a
    // readable stream for granted.
    void SetUp() override {
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
        engine = std::make_unique<MediaEngine>(Headless);
        ASSERT_TRUE(engine->isReady()) << engine->errorText().toStdString();
        YtDlpService::Options options;
        options.resolveLimit = 10s;
        // Replaces the service's waiting with a coroutine that finishes at once, so pauses taken
        // through this hook cost the tests no time.
        options.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        resolver = std::make_unique<YtDlpService>(options);
        QFile ts(Media + "/h264_6s.ts");
        ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
        // The whole file is read into memory here and served from there, so the local QFile may
        // close at the end of SetUp.
        server.route("GET", "/v.ts", {.headers = {{"Content-Type", "video/mp2t"}}, .body = ts.readAll()});
        server.route("GET", "/stall.ts", {.silent = true});
    }

    // Goes from user to used: the screen holds a pointer to the session, and the session uses the
    // resolver. Only when both are gone is the resolver awaited, so no run carries over into the
    // next test. The clock override refers to a local variable of the finished test and must not
    // outlive it either.
    void TearDown() override {
        screen.reset();
        session.reset();
        awaitTask(resolver->idle());
        Clock::reset();
    }

    QString streamUrl(const QString& path = "/v.ts") const { return server.url(path).toString(); }

    // Starts a video the way the application would, with settings applied before play(). The old
    // screen goes first because it points at the old session. The new session is constructed
    // before the assignment destroys the old one, so for a moment both exist on the same engine.
    // Signals connected after this returns miss whatever was emitted inside it. The default
    // settings mark the shortcuts introduction as seen, which keeps it out of the other tests.
    PlayerScreenState& open(const VideoItem& video, int resumeSeconds = 0,
                            const std::optional<PlaybackPrefsRow>& prefs = std::nullopt,
                            PlaybackSettings settings = {.shortcutsIntroSeen = true}) {
        screen.reset();
        session = std::make_unique<PlaybackSession>(*engine, resolver.get(), store.get(), testTiming());
        session->setSettings(settings);
        session->play(video, resumeSeconds, prefs);
        return show();
    }
    // A player screen over the session as it is.
    PlayerScreenState& show() {
        // Assigning the new screen destroys the previous one before the session is handed over.
        // The calls below follow the order of the QML engine, which sets properties between
        // classBegin() and componentComplete().
        screen = std::make_unique<PlayerScreenState>();
        screen->classBegin();
        screen->setSession(session.get());
        screen->componentComplete();
        return *screen;
    }

    // Reads the database anew on each call, so it can be polled until a write made in the
    // background arrives. An empty result means there is no row.
    std::optional<PlaybackPrefsRow> storedPrefs(const VideoItem& video) {
        return awaitTask(store->loadPlaybackPrefs(video));
    }

    // Members are destroyed in reverse order of declaration, so the session has to stay below the
    // store, engine and resolver it uses, and the screen below the session.
    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<MediaEngine> engine;
    std::unique_ptr<YtDlpService> resolver;
    std::unique_ptr<PlaybackSession> session;
    std::unique_ptr<PlayerScreenState> screen;
    LoopbackHttpServer server;
    FakeYtDlp fake;
};

TEST_F(PlayerScreenStateTest, LocalFileStartsAtTheResumePositionAndReportsProgress) {
    const VideoItem video = localVideo(Media + "/h264_6s.mp4");
    QList<std::pair<int, int>> reports;
    // The file lasts 6 seconds and starts at 3, which leaves about 3 seconds of playback before
    // the end that the test waits for below.
    PlayerScreenState& s = open(video, 3);
    QObject::connect(&session->loader(), &PlayerLoader::progressReported, [&](int position, int duration) {
        reports.append({position, duration});
    });

    ASSERT_TRUE(
        waitUntil([&] { return session->loader().started() && session->loader().position() >= 3.0; }));
    EXPECT_FALSE(session->loader().loading());
    EXPECT_TRUE(session->loader().errorText().isEmpty());
    EXPECT_EQ(engine->loadedVideoId(), video.id);
    // With "auto" mpv decides by itself whether to cache, unlike the fixed limits that the online
    // test below expects.
    EXPECT_EQ(engine->mpvProperty(MpvProperty::Cache), "auto");
    // The seek bar's preview reads the file itself.
    EXPECT_EQ(s.previewSource(), *video.path);
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_GE(reports.first().first, 3) << "playback must not start from the beginning";
    EXPECT_EQ(reports.first().second, 6);

    // The one playback state every view reads, through to the end.
    QList<PlaybackSession::State> states{session->state()};
    // The signal tells only of later changes, so the list was seeded with the state at this
    // moment. That seed is the Playing entry checked after the end is reached.
    QObject::connect(session.get(), &PlaybackSession::stateChanged, [&] { states << session->state(); });
    ASSERT_TRUE(waitUntil([&] { return session->state() == PlaybackSession::State::Ended; }));
    EXPECT_EQ(states.first(), PlaybackSession::State::Playing);
    session->stop();
    EXPECT_EQ(session->state(), PlaybackSession::State::Idle);
}

TEST_F(PlayerScreenStateTest, LoadsThatCannotStartShowTheirTexts) {
    VideoItem noPath = localVideo("x");
    noPath.path.reset();
    const QString missing = Media + "/no_such_file.mp4";
    // The headline is the part of the text before its first line break. The first case has a
    // single line, so there both are the same.
    const struct {
        VideoItem video;
        QString text;
        QString headline;
    } cases[] = {
        {noPath, "No video path provided.", "No video path provided."},
        {localVideo(missing),
         "Video file not available.\nIf it's on an external drive, reconnect the drive and try again.\n\n" +
             missing,
         "Video file not available."},
        {localVideo(Media + "/damaged.mp4"),
         "Playback error.\nThe video codec may not be supported or the file may be corrupted.",
         "Playback error."},
    };
    for (const auto& c : cases) {
        // The engine is shared by all the cases. Planting an id here makes the later check for an
        // empty one mean that the failed load cleared it, not that it had been empty from the
        // start.
        engine->setLoadedVideoId("before");
        PlayerScreenState& s = open(c.video);
        ASSERT_TRUE(waitUntil([&] { return !session->loader().errorText().isEmpty(); }))
            << c.text.toStdString();
        EXPECT_EQ(session->loader().errorText(), c.text);
        EXPECT_EQ(s.errorHeadline(), c.headline);
        EXPECT_FALSE(session->loader().loading());
        EXPECT_TRUE(engine->loadedVideoId().isEmpty());
        EXPECT_EQ(session->state(), PlaybackSession::State::Failed);
    }
}

TEST_F(PlayerScreenStateTest, OnlineLinkIsResolvedAndPlaysWithTheNetworkProfile) {
    fake.always(streams({streamUrl()}));
    PlayerScreenState& s = open(onlineVideo());

    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }))
        << session->loader().errorText().toStdString();
    EXPECT_TRUE(session->loader().resolvingText().isEmpty());
    EXPECT_TRUE(session->loader().isResolvableNetwork());
    EXPECT_EQ(fake.runs().size(), 1);
    // These three values set the online profile apart: 20 seconds of cache, a limit of 96 MiB,
    // which mpv reports as the plain number 100663296, and a start that does not wait for the
    // cache to fill.
    EXPECT_EQ(engine->mpvProperty(MpvProperty::CacheSecs).toDouble(), 20);
    EXPECT_EQ(engine->mpvProperty(MpvProperty::DemuxerMaxBytes), QString::number(96 * 1024 * 1024));
    EXPECT_EQ(engine->mpvProperty(MpvProperty::CachePauseInitial), "no");
    EXPECT_EQ(engine->loadedVideoId(), kLink);
    // No preview frames for a stream.
    EXPECT_TRUE(s.previewSource().isEmpty());
}

TEST_F(PlayerScreenStateTest, ResolverRefusalShowsTheClassifiedMessage) {
    const QString message = "[youtube] dQw4w9WgXcQ: Private video. Sign in if you've been granted access";
    // The fake fails as yt-dlp does, with an "ERROR: " line on stderr and exit code 1. The
    // expected text is made from the message without that prefix or the line break, so both must
    // be gone before the message is classified.
    fake.always({{"stderr", "ERROR: " + message + "\n"}, {"exit", 1}});
    PlayerScreenState& s = open(onlineVideo());

    ASSERT_TRUE(waitUntil([&] { return !session->loader().errorText().isEmpty(); }));
    // The expected text comes from the classifier itself, so this checks that its answer reaches
    // the overlay unchanged. The literal headline on the next line pins down which class was
    // chosen.
    EXPECT_EQ(session->loader().errorText(), friendlyPlaybackError(message).overlayText());
    EXPECT_EQ(s.errorHeadline(), "This video is private.");
    EXPECT_TRUE(session->loader().resolvingText().isEmpty());
    EXPECT_TRUE(engine->loadedVideoId().isEmpty());
}

// A stream that never answers trips the watchdog; one that the server refuses
// makes the engine fail. Either way the link is fetched afresh once, silently,
// and the second failure is shown.
TEST_F(PlayerScreenStateTest, FailedOnlineStartRetriesOnceWithAFreshLinkThenReports) {
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {"/stall.ts", "The video didn’t start.\nThe stream link may have expired or been blocked."},
        {"/missing.ts", "Playback error.\nThe stream link may have expired or been blocked."},
    };
    for (const auto& c : cases) {
        // Both cases use the same link, so the run count starts again here, and the resolver is
        // told below to drop the link. An answer kept from the first case would otherwise stand in
        // for a run and upset the count of two.
        fake.forgetRuns();
        fake.always(streams({streamUrl(c.path)}));
        awaitTask(resolver->invalidate(kLink));
        QStringList errors;
        open(onlineVideo());
        QObject::connect(&session->loader(), &PlayerLoader::errorTextChanged,
                         [&] { errors << session->loader().errorText(); });

        // The second run is the sign that the first failure has been noticed and handled. At that
        // moment no error text may be set.
        ASSERT_TRUE(waitUntil([&] { return fake.runs().size() == 2; }, 15000)) << c.path.toStdString();
        EXPECT_TRUE(session->loader().errorText().isEmpty()) << "the first failure retries without a message";
        ASSERT_TRUE(waitUntil([&] { return !session->loader().errorText().isEmpty(); }, 15000));
        EXPECT_EQ(session->loader().errorText(), c.text);
        EXPECT_EQ(session->loader().retryCount(), 1);
        EXPECT_EQ(fake.runs().size(), 2);
        EXPECT_TRUE(engine->loadedVideoId().isEmpty());
        // The signal also fires when the text is cleared. With the empty entries removed, the list
        // must hold exactly one message, the one after the second failure.
        errors.removeAll(QString());
        EXPECT_EQ(errors, QStringList{c.text}) << "no error may show before the retry";
    }
}

TEST_F(PlayerScreenStateTest, ResolvingTextCountsTheSecondsOfTheClock) {
    QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
    // The lambda reads the variable by reference, so assigning to it moves the clock for
    // everything that asks Clock.
    Clock::setOverride([&] { return now; });
    const QDateTime start = now;
    // The fake never answers, which holds the session in the resolving state while the clock is
    // moved by hand.
    fake.always({{"hang", true}});
    open(onlineVideo());

    ASSERT_TRUE(
        waitUntil([&] { return session->loader().resolvingText().startsWith("Resolving video URL…"); }));
    EXPECT_EQ(session->state(), PlaybackSession::State::Resolving);
    // The first two steps sit on either side of a change of wording: 5 seconds still has the plain
    // text, 6 has the slow network one. At 15 seconds the last wording is in place.
    const std::pair<int, QString> steps[] = {
        {5, "Resolving video URL… 5s"},
        {6, "Still resolving (6s) — slow network or long video…"},
        {15, "Still resolving (15s) — almost there…"},
    };
    for (const auto& [seconds, text] : steps) {
        now = start.addSecs(seconds);
        // The text follows on the next tick, every 20 ms here, so 2 seconds is ample. The copy in
        // the capture is there because a lambda could not capture a structured binding before
        // C++20.
        EXPECT_TRUE(waitUntil([&, text = text] { return session->loader().resolvingText() == text; }, 2000))
            << text.toStdString();
    }
    EXPECT_TRUE(session->loader().loading());
    fake.remove();
    screen.reset();
    // The hanging processes would not end by themselves, and TearDown waits for the resolver to
    // become idle.
    for (const qint64 pid : fake.pids())
        ::kill(pid_t(pid), SIGKILL);
}

TEST_F(PlayerScreenStateTest, NewerLoadWinsOverAnOlderOneStillResolving) {
    fake.always(streams({streamUrl()}, 1.0));
    open(onlineVideo());
    // Waits until the resolver has really started, so that the local video overtakes a load in
    // progress and not one still queued.
    ASSERT_TRUE(waitUntil([&] { return !fake.runs().isEmpty(); }));
    const VideoItem local = localVideo(Media + "/h264_6s.mp4");
    // Plays on the same session, since open() would replace it and with it the older load that
    // this test is about.
    session->play(local, 0, std::nullopt);

    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    awaitTask(resolver->idle());
    // The condition is never true, so this simply keeps the event loop running for half a second.
    // The older answer has arrived by now, and any harm it could do would show in that time.
    waitUntil([] { return false; }, 500);
    EXPECT_TRUE(server.requests().isEmpty()) << "the older load opened its stream";
    EXPECT_EQ(engine->mpvProperty("path"), local.path.value());
    EXPECT_EQ(engine->loadedVideoId(), local.id);
    EXPECT_TRUE(session->loader().errorText().isEmpty());
    EXPECT_TRUE(session->loader().resolvingText().isEmpty());
}

TEST_F(PlayerScreenStateTest, AScreenMadeAgainShowsTheVideoThatPlays) {
    // The minute-long file cannot end while the test runs, so the state stays Playing throughout.
    const VideoItem video = localVideo(Media + "/long_60s.mp4");
    open(video);
    ASSERT_TRUE(waitUntil([&] { return engine->position() > 1.0; }));
    const double before = engine->position();
    EXPECT_EQ(session->state(), PlaybackSession::State::Playing);

    // As after the floating view: the page is made again over the same session.
    show();
    EXPECT_TRUE(session->loader().started());
    EXPECT_EQ(session->title(), "Local");
    EXPECT_FALSE(session->loader().loading());
    EXPECT_GE(session->loader().position(), before);
    waitUntil([] { return false; }, 300);
    // Playback had passed 1 second before the screen was made again. A reload from the beginning
    // would have reached only about 0.3 seconds after this wait and so would fall short.
    EXPECT_GE(engine->position(), before) << "the video was loaded again";
    EXPECT_TRUE(engine->playing());
}

TEST_F(PlayerScreenStateTest, RestoresStoredTracksAndSubtitleOffset) {
    const VideoItem video = localVideo(Media + "/tracks.mkv");
    awaitTask(store->recordPlayback(video));
    // The audio track and the offset have arguments of their own, while the subtitle track's id
    // travels in the JSON text. No subtitle file is stored, so the track must come from the video
    // itself.
    awaitTask(store->savePlaybackPrefs(video, "2", std::nullopt, 1500, R"({"subId":"1"})"));
    open(video, 0, storedPrefs(video));

    ASSERT_TRUE(waitUntil([&] { return engine->state().activeAudioTrack == "2"; }));
    ASSERT_TRUE(waitUntil([&] { return engine->state().activeSubtitleTrack == "1"; }));
    // The offset is stored in milliseconds and mpv takes seconds, so 1500 becomes 1.5.
    EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::SubDelay).toDouble(), 1.5);
    EXPECT_EQ(session->prefs().subtitleOffsetMs(), 1500);
    EXPECT_EQ(session->prefs().subId(), "1");
}

TEST_F(PlayerScreenStateTest, WithoutAStoredRowTheOffsetIsZeroAndTheTracksStay) {
    const VideoItem video = localVideo(Media + "/tracks.mkv");
    // The engine outlives the videos it plays, so this stands for an offset left by an earlier
    // one. A load without a stored row has to write zero, not merely leave the value alone.
    engine->setMpvProperty(MpvProperty::SubDelay, "2");
    open(video);

    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    ASSERT_TRUE(waitUntil([&] { return engine->mpvProperty(MpvProperty::SubDelay).toDouble() == 0.0; }));
    EXPECT_EQ(engine->state().activeAudioTrack, "1");
    EXPECT_FALSE(session->prefs().audioTrackId().has_value());
}

TEST_F(PlayerScreenStateTest, RestoresASubtitleFileAndForgetsAMissingOne) {
    const VideoItem video = localVideo(Media + "/h264_6s.mp4");
    awaitTask(store->recordPlayback(video));
    const QString srt = dir() + "/subs.srt";
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:05,000\nHello\n");
    // Closing writes out the buffered text, so the file is complete before the engine reads it.
    file.close();

    awaitTask(store->savePlaybackPrefs(video, std::nullopt, srt, 0, std::nullopt));
    open(video, 0, storedPrefs(video));
    // This video lists two entries without added subtitles, as the end of the test shows, so a
    // third one means that the file was loaded.
    ASSERT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 3; }));
    EXPECT_NE(engine->state().activeSubtitleTrack, "no");
    EXPECT_EQ(session->prefs().subtitleFile(), srt);

    const QString gone = dir() + "/gone.srt";
    awaitTask(store->savePlaybackPrefs(video, std::nullopt, gone, 250, std::nullopt));
    open(video, 0, storedPrefs(video));
    // The missing file is forgotten by a write to the database that may finish after open()
    // returns, hence the polling. The row itself must survive, with just its file emptied.
    ASSERT_TRUE(waitUntil([&] {
        const auto row = storedPrefs(video);
        return row && !row->subtitleFile.has_value();
    }));
    EXPECT_EQ(storedPrefs(video)->subtitleOffsetMs, 250) << "only the file is forgotten";
    EXPECT_FALSE(session->prefs().subtitleFile().has_value());
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    EXPECT_EQ(engine->state().subtitleTracks.size(), 2) << "no subtitles were added";
}

// A subtitle file beside the video goes to the engine only once it has been
// checked: one whose events all overlap would stall the window.
TEST_F(PlayerScreenStateTest, SameNameSubtitlesAreCheckedBeforeTheEngineGetsThem) {
    // An ASSERT inside a lambda leaves only the lambda, not the test. It also requires a function
    // that returns nothing, as this one does.
    const auto write = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    QByteArray overlapping;
    // Each of the 300 entries runs from 0 to 99 hours, so all of them are on screen at any moment
    // of the video. That is the 300 in the expected message.
    for (int i = 0; i < 300; ++i)
        overlapping += QByteArray::number(i + 1) + "\n00:00:00,000 --> 99:00:00,000\nAll at once\n\n";
    // Links give the same video two names in the test's own directory, so subtitles can lie beside
    // it without touching the shared media. The second subtitle name has a language part, "en",
    // and must be matched all the same.
    ASSERT_TRUE(QFile::link(Media + "/h264_6s.mp4", dir() + "/good.mp4"));
    ASSERT_TRUE(QFile::link(Media + "/h264_6s.mp4", dir() + "/bad.mp4"));
    write(dir() + "/good.srt", "1\n00:00:00,000 --> 00:00:05,000\nHello\n");
    write(dir() + "/bad.en.srt", overlapping);

    open(localVideo(dir() + "/good.mp4"));
    ASSERT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 3; }));

    engine->setLoadedVideoId({});
    open(localVideo(dir() + "/bad.mp4"));
    // The spy is attached after open() returns, so the test relies on the check reporting later,
    // from the event loop, and not from within play().
    QSignalSpy messages(session.get(), &PlaybackSession::showAppSnackBar);
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
    EXPECT_TRUE(messages.first().first().toString().startsWith(
        "Subtitle not loaded: it shows 300 lines at the same moment"))
        << messages.first().first().toString().toStdString();
    // Refusing the subtitles must not stop the video. The short wait afterwards gives a late
    // addition time to show up in the track list.
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(engine->state().subtitleTracks.size(), 2) << "the refused file never reached the engine";
}

TEST_F(PlayerScreenStateTest, VolumeLimiterIsWrittenOnlyWhenItTurnsOnOrOff) {
    open(localVideo(Media + "/h264_6s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    // Collected only from here on, after the session got its first settings, so the list holds
    // just the changes made by setVolume() below.
    QList<PlaybackSettings> saved;
    QObject::connect(session.get(), &PlaybackSession::settingsChangeRequested,
                     [&](const PlaybackSettings& settings) { saved << settings; });
    EXPECT_TRUE(engine->mpvProperty(MpvProperty::Af).isEmpty()) << "75 % needs no limiter";

    session->setVolume(105);
    EXPECT_TRUE(engine->mpvProperty(MpvProperty::Af).contains("acompressor"));
    EXPECT_TRUE(engine->mpvProperty(MpvProperty::Af).contains("alimiter"));
    // Anything written from here on shows in "af".
    engine->setMpvProperty(MpvProperty::Af, "");
    // From 105 to 110 the volume stays above 100, so the limiter remains on and nothing should be
    // written. The value was emptied by hand just before, so a second write would be visible.
    session->setVolume(110);
    EXPECT_TRUE(engine->mpvProperty(MpvProperty::Af).isEmpty()) << "110 % must not write the chain again";
    // A harmless filter is planted as a marker. Going from 110 to 100 turns the limiter off, and
    // that write must wipe the marker. It also shows that exactly 100 still counts as off.
    engine->setMpvProperty(MpvProperty::Af, "anull");
    session->setVolume(100);
    EXPECT_TRUE(engine->mpvProperty(MpvProperty::Af).isEmpty()) << "back to 100 % clears the chain";

    // One request for each of the three calls, 105, 110 and 100, even though the filter chain was
    // written for only two of them.
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved.last().volume, 100);
    EXPECT_EQ(saved.last().defaultSpeed, 1.0);
    EXPECT_TRUE(saved.last().shortcutsIntroSeen) << "the rest of the settings is kept";

    session->tuning().toggleMute();
    EXPECT_TRUE(session->tuning().muted());
    // Muting sets the engine's volume to zero but leaves the chosen volume alone, which is how the
    // second toggle finds its way back to 100.
    EXPECT_EQ(engine->mpvProperty(MpvProperty::Volume).toDouble(), 0.0);
    session->tuning().toggleMute();
    EXPECT_EQ(engine->mpvProperty(MpvProperty::Volume).toDouble(), 100.0);
    EXPECT_EQ(session->tuning().volume(), 100);
    EXPECT_EQ(saved.size(), 3) << "muting does not change the settings";
}

TEST_F(PlayerScreenStateTest, BufferingOnASlowNetworkLowersTheQualityAndResumes) {
    QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
    Clock::setOverride([&] { return now; });
    fake.always(streams({streamUrl()}));
    open(onlineVideo());
    QStringList messages;
    QObject::connect(session.get(), &PlaybackSession::showAppSnackBar,
                     [&](const QString& text) { messages << text; });
    ASSERT_TRUE(waitUntil([&] { return session->loader().started() && session->loader().position() > 1.0; }))
        << session->loader().errorText().toStdString();

    // Cutting off the fraction, 1.7 to 1 for example, allows for a resume position in whole
    // seconds.
    const int playedTo = int(engine->position());
    // The engine reports the starts of buffering, here three within 30 seconds.
    for (int i = 0; i < 3; ++i) {
        // The three starts fall 5, 10 and 15 seconds after the clock's fixed time, so they span 10
        // seconds and fit into the 30 second window.
        now = now.addSecs(5);
        emit engine->bufferingChanged(true);
    }
    // There is no wait before this check, so the third signal must lower the quality within the
    // emit itself.
    EXPECT_EQ(messages, QStringList{"Slow network — lowered quality to 720p"});
    EXPECT_EQ(session->loader().qualityHeight(), 720);
    EXPECT_TRUE(session->loader().autoQuality());
    ASSERT_TRUE(waitUntil([&] { return session->loader().started() && session->loader().position() > 1.0; }));
    EXPECT_GE(session->loader().position(), playedTo) << "the lower quality resumes where playback was";
    ASSERT_EQ(fake.runs().size(), 2);
    EXPECT_TRUE(fake.runs().last().contains(YtDlpCommand::formatForHeight(720)));

    // Within 25 seconds of the step down buffering is not counted.
    for (int i = 0; i < 3; ++i)
        emit engine->bufferingChanged(true);
    // The clock has not moved since the quality was lowered, so these three starts come zero
    // seconds after it and must change nothing.
    EXPECT_EQ(session->loader().qualityHeight(), 720);

    // "Auto" turns the automatic lowering back on and reloads at automatic height.
    session->loader().setQuality(0);
    // A height of 0 stands for automatic, while a positive one such as 720 is a limit.
    EXPECT_EQ(session->loader().qualityHeight(), 0);
    EXPECT_EQ(messages.last(), "Switching to Auto…");
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    EXPECT_TRUE(session->loader().autoQuality());
}

TEST_F(PlayerScreenStateTest, AThrottledStreamMakesTheEngineBufferAndTheQualityStepDown) {
    // A minute of video served at 40 % of its own rate after its first three seconds:
    // the real engine runs dry, pauses for its cache again and again, and the third
    // pause within 30 s lowers the quality.
    QFile ts(Media + "/long_60s.ts");
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    const QByteArray body = ts.readAll();
    // The file lasts 60 seconds, so this is its average rate. If it were 100000 bytes, the route
    // would send 300000 at once and then 2000 every 50 ms, which makes 40000 per second.
    const qsizetype perSecond = body.size() / 60;
    server.route("GET", "/slow.ts",
                 {.headers = {{"Content-Type", "video/mp2t"}},
                  .body = body,
                  .byteInterval = 50ms,
                  .headStart = perSecond * 3,
                  .bytesPerInterval = std::max<qsizetype>(1, perSecond * 4 / 10 / 20)});
    fake.always(streams({streamUrl("/slow.ts")}));
    open(onlineVideo());
    QStringList messages;
    QObject::connect(session.get(), &PlaybackSession::showAppSnackBar,
                     [&](const QString& text) { messages << text; });
    int bufferingStarts = 0;
    // Adding the flag counts only the starts, since the end of buffering arrives as false and adds
    // zero.
    QObject::connect(engine.get(), &MediaEngine::bufferingChanged,
                     [&](bool buffering) { bufferingStarts += buffering; });

    // This test runs on the real clock, because the pauses must come from the engine. The limit is
    // therefore long, and a failure prints how many starts were seen.
    ASSERT_TRUE(waitUntil([&] { return session->loader().qualityHeight() == 720; }, 40000))
        << "buffering starts: " << bufferingStarts
        << ", error: " << session->loader().errorText().toStdString();
    EXPECT_GE(bufferingStarts, 3);
    EXPECT_EQ(messages, QStringList{"Slow network — lowered quality to 720p"});
    // The new height is set before the resolver has been asked for it, so the second run has to be
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return fake.runs().size() == 2; }));
    EXPECT_TRUE(fake.runs().last().contains(YtDlpCommand::formatForHeight(720)));
    EXPECT_TRUE(session->loader().autoQuality());
}

TEST_F(PlayerScreenStateTest, FirstUseShowsTheShortcutsAndRemembersIt) {
    ScriptedDialogs dialogs;
    // Built by hand instead of through open(), because the settings must not say that the
    // introduction was seen, and the dialogs have to be set before componentComplete(). No video
    // is needed.
    session = std::make_unique<PlaybackSession>(*engine, resolver.get(), store.get(), testTiming());
    session->setSettings(PlaybackSettings{.volume = 40});
    // Attached after the settings are given, so the single change counted below is the one that
    // marks the introduction as seen.
    QSignalSpy changes(session.get(), &PlaybackSession::settingsChangeRequested);
    screen = std::make_unique<PlayerScreenState>();
    screen->classBegin();
    screen->setSession(session.get());
    screen->setDialogs(&dialogs);
    screen->componentComplete();

    ASSERT_TRUE(waitUntil([&] { return dialogs.shortcutsShown == 1; }));
    ASSERT_EQ(changes.size(), 1);
    const auto settings = changes.first().first().value<PlaybackSettings>();
    EXPECT_TRUE(settings.shortcutsIntroSeen);
    // The request carries the full settings, so the volume given above must come back with the new
    // flag and not fall back to its default.
    EXPECT_EQ(settings.volume, 40);

    // The tooltips' key hints follow the settings the session is given.
    EXPECT_TRUE(screen->showShortcutHints());
    QSignalSpy hints(screen.get(), &PlayerScreenState::showShortcutHintsChanged);
    // Changes the one flag in a copy and hands it to the session, not the screen. The screen has
    // to follow by itself and signal the change exactly once.
    session->setSettings(settings.copyWith({.showShortcutHints = false}));
    EXPECT_FALSE(screen->showShortcutHints());
    EXPECT_EQ(hints.size(), 1);
}

} // namespace
