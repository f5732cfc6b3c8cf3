// The player's controls, keys and subtitle menu on real parts: libmpv without
// window or sound card playing ffmpeg-made clips with two audio and two subtitle
// tracks, a real library database for the stored choices, and scripted dialogs.
#include "database/library_store.h"
#include "mpv/mpv_properties.h"
#include "player/media_engine.h"
#include "screens/player/player_options.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/seek_preview.h"
#include "screens/player/subtitle_controls.h"
#include "support/database_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The picker test compares its start folder with this exact string, so the macro's value has to be
// spelled as the picker reports the folder, for instance without a trailing slash.
const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
// mpv's null outputs still run playback against a clock, so positions advance as they would on a
// real screen. Software decoding keeps the results independent of the machine's graphics hardware.
const MediaEngine::Options Headless{{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}};

// The path doubles as the id, so two items built for the same clip share an id even when their
// titles differ.
VideoItem localVideo(const QString& path, const QString& title = QStringLiteral("Local")) {
    VideoItem item;
    item.id = path;
    item.title = title;
    item.sourceType = VideoSourceType::local;
    item.path = path;
    return item;
}

// Labels come back in row order, so comparing the whole list also checks the place of the fixed
// Auto and Off rows.
QStringList labels(const TrackListModel& tracks) {
    QStringList labels;
    for (int row = 0; row < tracks.rowCount(); ++row)
        labels << tracks.data(tracks.index(row), TrackListModel::LabelRole).toString();
    return labels;
}

// The ids of the rows marked active.
QStringList activeIds(const TrackListModel& tracks) {
    // Returning a list rather than one id lets a comparison with a single id fail both when no row
    // is active and when two are.
    QStringList ids;
    for (int row = 0; row < tracks.rowCount(); ++row) {
        if (tracks.data(tracks.index(row), TrackListModel::ActiveRole).toBool())
            ids << tracks.data(tracks.index(row), TrackListModel::TrackIdRole).toString();
    }
    return ids;
}

// The waits are cut to about a second or less to keep the tests quick. The prewarm delay goes the
// other way: an hour is far longer than a test runs, so it does not come due midway.
PlayerTiming testTiming() {
    PlayerTiming timing;
    timing.resumeWait = 400ms;
    timing.audioWait = 1200ms;
    timing.trackListWait = 600ms;
    timing.prewarmDelay = 1h;
    return timing;
}

class PlayerControlsTest : public DatabaseFixture {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on an engine that
    // did not start. TearDown still runs then, and its resets do nothing on empty members.
    void SetUp() override {
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
        engine = std::make_unique<MediaEngine>(Headless);
        ASSERT_TRUE(engine->isReady()) << engine->errorText().toStdString();
    }
    // Users go before what they use: the testers watch models inside the screen, and the screen
    // holds a plain pointer to the session. Ending both here also stops their signals from
    // reaching the message list, which is destroyed before them in member order.
    void TearDown() override {
        audioTester.reset();
        subtitleTester.reset();
        screen.reset();
        session.reset();
    }

    PlayerScreenState& open(const VideoItem& video,
                            PlaybackSettings settings = {.shortcutsIntroSeen = true}) {
        // Blocks until the playback record is written, so whatever the session stores for this
        // video comes after it.
        awaitTask(store->recordPlayback(video));
        // An earlier screen still points at the earlier session, so it has to go before the next
        // line replaces that session.
        screen.reset();
        session = std::make_unique<PlaybackSession>(*engine, nullptr, store.get(), testTiming());
        session->setSettings(settings);
        // Playback starts before the screen exists, so the screen has to pick up a session already
        // at work. The empty last argument means there are no stored choices to restore.
        session->play(video, 0, std::nullopt);
        screen = std::make_unique<PlayerScreenState>();
        // A QML engine makes this call and componentComplete() around setting an object's
        // properties. Without one, the test makes them by hand in the same order.
        screen->classBegin();
        screen->setSession(session.get());
        screen->setDialogs(&dialogs);
        screen->componentComplete();
        messages.clear();
        // The screen's own messages and the session's.
        QObject::connect(screen.get(), &PlayerScreenState::showAppSnackBar,
                         [this](const QString& text) { messages << text; });
        QObject::connect(session.get(), &PlaybackSession::showAppSnackBar,
                         [this](const QString& text) { messages << text; });
        // Every change of the track menus' rows is checked as it happens.
        audioTester.emplace(&screen->audioTracks(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Fatal reporting ends the whole test program at the first broken model rule. An abort
        // during a track change therefore points at the model's signals or indexes, not at an
        // expectation.
        subtitleTester.emplace(&screen->subtitleTracks(),
                               QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *screen;
    }
    // Opens the clip with its tracks listed and playback under way.
    PlayerScreenState& openTracks() {
        // The title looks like a release file name on purpose: the online search test expects the
        // query "My Movie 2019" to be made from it.
        PlayerScreenState& s = open(localVideo(Media + "/two_tracks.mkv", "My.Movie.2019.1080p.mkv"));
        // Four rows are Auto, Off and the clip's two subtitle tracks. Both conditions are awaited
        // because playback can start before the tracks are listed.
        EXPECT_TRUE(waitUntil([&] { return session->loader().started() && s.subtitleTracks().count() == 4; }))
            << "started " << session->loader().started() << ", " << engine->state().subtitleTracks.size()
            << " subtitle tracks, " << session->loader().errorText().toStdString();
        return s;
    }
    // Each call reads the database again, so it shows what was really written, not what the
    // session holds in memory. It looks up the session's current video, so one must be set, and
    // the result is empty while no row exists.
    std::optional<PlaybackPrefsRow> stored() {
        return awaitTask(store->loadPlaybackPrefs(*session->video()));
    }
    // The file is closed when the function returns, so its content is on disk before the caller
    // uses the path. EXPECT is used because googletest's ASSERT cannot stand in a function that
    // returns a value.
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = dir() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Members are destroyed in reverse order, so the store and the engine, declared first, outlive
    // the session that refers to both.
    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<MediaEngine> engine;
    std::unique_ptr<PlaybackSession> session;
    std::unique_ptr<PlayerScreenState> screen;
    std::optional<QAbstractItemModelTester> audioTester;
    std::optional<QAbstractItemModelTester> subtitleTester;
    ScriptedDialogs dialogs;
    QStringList messages;
};

TEST_F(PlayerControlsTest, SpeedStepsStopAtTheEndsOfTheList) {
    open(localVideo(Media + "/long_60s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    // A speed missing from the list steps as if from 1.0: 3.0 down gives 0.75, and 1.1 up gives
    // 1.25. Tiny deviations still match an entry, so 1.2505 counts as 1.25 and goes up to 1.5.
    const struct {
        double from;
        int direction;
        double to;
    } cases[] = {{1.0, +1, 1.25}, {2.0, +1, 2.0},  {0.25, -1, 0.25}, {0.5, -1, 0.25},
                 {1.1, +1, 1.25}, {3.0, -1, 0.75}, {1.2505, +1, 1.5}};
    for (const auto& c : cases) {
        session->tuning().setSpeed(c.from);
        // Created after the starting speed is set, so it counts just the signals of the step
        // itself.
        QSignalSpy changes(&session->tuning(), &PlaybackTuning::speedChanged);
        session->stepSpeed(c.direction);
        EXPECT_DOUBLE_EQ(session->tuning().speed(), c.to) << c.from << " " << c.direction;
        EXPECT_EQ(changes.size(), c.to == c.from ? 0 : 1) << "a step off the end changes nothing";
        EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::Speed).toDouble(), c.to);
    }
}

TEST_F(PlayerControlsTest, KeyStepsStayWithinTheirLimits) {
    PlayerScreenState& s = open(localVideo(Media + "/long_60s.mp4"));
    // Waiting for playback matters because the next call is a toggle: made too early, it could
    // start the clip instead of pausing it.
    ASSERT_TRUE(waitUntil([&] { return session->loader().started() && session->loader().playing(); }));

    // Space pauses at once, before the engine confirms.
    session->togglePlay();
    EXPECT_FALSE(session->loader().playing());
    ASSERT_TRUE(waitUntil([&] { return !engine->playing(); }));
    EXPECT_EQ(session->state(), PlaybackSession::State::Paused);

    // Left at 0:04 seeks to 0:00; right goes 10 seconds on.
    engine->seek(4);
    // The key steps start from the current position, so each seek must arrive before the next one.
    // The engine is paused here, so the position stays put between the checks.
    ASSERT_TRUE(waitUntil([&] { return std::abs(session->loader().position() - 4) < 0.5; }));
    s.controls().seekBackward();
    ASSERT_TRUE(waitUntil([&] { return session->loader().position() < 0.5; }));
    s.controls().seekForward();
    ASSERT_TRUE(waitUntil([&] { return std::abs(session->loader().position() - 10) < 0.5; }));

    // Up at 198 gives 200; at 200 it stays and is stored again.
    QList<double> savedVolumes;
    // Connected before the first change so that 198 is recorded too. The step is 5: 198 + 5 = 203
    // is held at 200, and the step down to 195 comes after the list is compared.
    QObject::connect(session.get(), &PlaybackSession::settingsChangeRequested,
                     [&](const PlaybackSettings& settings) { savedVolumes << settings.volume; });
    session->setVolume(198);
    session->stepVolume(PlaybackSession::kVolumeStep);
    EXPECT_EQ(session->tuning().volume(), 200);
    session->stepVolume(PlaybackSession::kVolumeStep);
    EXPECT_EQ(session->tuning().volume(), 200);
    EXPECT_EQ(savedVolumes, (QList<double>{198, 200, 200}));
    session->stepVolume(-PlaybackSession::kVolumeStep);
    EXPECT_EQ(session->tuning().volume(), 195);
    EXPECT_EQ(engine->mpvProperty(MpvProperty::Volume).toDouble(), 195);

    session->tuning().toggleMute();
    EXPECT_TRUE(session->tuning().muted());
    session->stepSpeed(+1);
    EXPECT_DOUBLE_EQ(session->tuning().speed(), 1.25);
    session->stepSpeed(-1);
    EXPECT_DOUBLE_EQ(session->tuning().speed(), 1.0);
}

TEST_F(PlayerControlsTest, SeekBarFractionAndDurationLabel) {
    VideoItem video = localVideo(Media + "/long_60s.mp4");
    video.duration = QStringLiteral("1:00");
    PlayerScreenState& s = open(video);
    EXPECT_EQ(s.durationLabel(), "1:00") << "the stored text until the engine knows";
    // The bar's seek below takes a fraction of the length, so the length must be known first: 0.5
    // of 60 seconds is 30.
    ASSERT_TRUE(waitUntil([&] { return session->loader().started() && session->loader().duration() > 0; }));
    EXPECT_EQ(s.durationLabel(), "1:00");

    s.controls().seek(0.5);
    ASSERT_TRUE(waitUntil([&] { return std::abs(session->loader().position() - 30) < 0.5; }));
}

TEST_F(PlayerControlsTest, AspectAndZoomWriteTheirEngineValues) {
    open(localVideo(Media + "/h264_6s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return session->loader().started(); }));
    // mpv's video-zoom is a base-2 logarithm, so the factor has to be converted: 1.0 gives 0, 2.0
    // gives 1, 4.0 gives 2, and 1.5 gives about 0.5850.
    const std::pair<double, double> zooms[] = {{1.0, 0.0}, {1.25, 0.3219}, {1.5, 0.5850},
                                               {2.0, 1.0}, {3.0, 1.5850},  {4.0, 2.0}};
    for (const auto& [zoom, log] : zooms) {
        session->tuning().setZoom(zoom);
        EXPECT_NEAR(engine->mpvProperty(MpvProperty::VideoZoom).toDouble(), log, 1e-4) << zoom;
    }
    session->tuning().setAspectRatio("2.35:1");
    EXPECT_NEAR(engine->mpvProperty(MpvProperty::VideoAspectOverride).toDouble(), 2.35, 1e-3);
    session->tuning().setAspectRatio("Default");
    // For mpv, -1 means no override, so the video's own aspect ratio applies again.
    EXPECT_EQ(engine->mpvProperty(MpvProperty::VideoAspectOverride).toDouble(), -1);
    EXPECT_EQ(session->tuning().aspectLabel(), "Default");
}

TEST_F(PlayerControlsTest, TrackMenusListTheEngineTracksAndStoreTheChoice) {
    PlayerScreenState& s = openTracks();
    // After the two fixed rows, a track with a title shows title and language, and one without
    // shows just its language.
    EXPECT_EQ(labels(s.audioTracks()), QStringList({"Auto", "Off", "English · eng", "fre"}));
    EXPECT_EQ(labels(s.subtitleTracks()), QStringList({"Auto", "Off", "Full · eng", "spa"}));

    // mpv numbers each kind of track separately, so "2" means the second audio track here and the
    // second subtitle track further down.
    s.controls().setAudioTrack("2");
    ASSERT_TRUE(waitUntil([&] { return activeIds(s.audioTracks()) == QStringList{"2"}; }));
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->audioTrackId == "2"; }));

    s.subtitles().setSubtitleTrack("2");
    ASSERT_TRUE(waitUntil([&] { return activeIds(s.subtitleTracks()) == QStringList{"2"}; }));
    // Off is stored as a choice of its own, "no", which differs from having no stored choice at
    // all.
    s.subtitles().setSubtitleTrack("no");
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleSettings == R"({"subId":"no"})"; }));
    EXPECT_EQ(engine->state().activeSubtitleTrack, "no");

    // A track the engine does not list changes nothing.
    s.subtitles().setSubtitleTrack("9");
    s.controls().setAudioTrack("9");
    EXPECT_EQ(session->prefs().subId(), "no");
    EXPECT_EQ(session->prefs().audioTrackId(), "2");
    EXPECT_EQ(engine->state().activeAudioTrack, "2");

    // The menus follow the next video's tracks.
    session->play(localVideo(Media + "/h264_6s.mp4"), 0, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return labels(s.subtitleTracks()) == QStringList({"Auto", "Off"}); }));
    EXPECT_EQ(s.subtitleTracks().count(), 2);
}

TEST_F(PlayerControlsTest, ChapterModelFollowsTheEngine) {
    PlayerScreenState& s = open(localVideo(Media + "/chapters.mkv"));
    // Being local, this tester is gone before TearDown destroys the screen that owns the model.
    QAbstractItemModelTester tester(&s.chapters(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitUntil([&] { return s.chapters().count() == 3; }));
    const ChapterListModel& chapters = s.chapters();
    EXPECT_EQ(chapters.data(chapters.index(1), ChapterListModel::TimeRole).toDouble(), 4.0);
    EXPECT_EQ(chapters.data(chapters.index(1), ChapterListModel::TitleRole).toString(), "Middle");

    // The seek bar's preview names the chapter from the model.
    SeekPreview preview;
    // The preview needs the length to turn the hovered fraction into a time, which it then looks
    // up among the chapters.
    preview.setDuration(engine->duration());
    preview.setChapters(&s.chapters());
    preview.hover(0.5);
    EXPECT_EQ(preview.chapterTitle(), "Middle");

    // The pointer position is not set again after this, so the title can clear just by the preview
    // reacting to the model's change.
    session->play(localVideo(Media + "/h264_6s.mp4"), 0, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return s.chapters().count() == 0; }));
    EXPECT_TRUE(preview.chapterTitle().isEmpty()) << "the preview follows the reset";
}

TEST_F(PlayerControlsTest, SubtitleTimingStepsAndIsStored) {
    PlayerScreenState& s = openTracks();
    // Nudges are in milliseconds and add up, while mpv's delay is in seconds: 500 + 500 is stored
    // as 1000 and reaches the engine as 1.
    s.subtitles().nudgeSubtitleOffset(500);
    s.subtitles().nudgeSubtitleOffset(500);
    EXPECT_EQ(PlayerOptions::offsetLabel(session->prefs().subtitleOffsetMs()), "+1.0s");
    EXPECT_EQ(engine->mpvProperty(MpvProperty::SubDelay), "1.000000");
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleOffsetMs == 1000; }));

    // Starting from +1000, five steps of -500 pass through zero and end at -1500.
    for (int i = 0; i < 5; ++i)
        s.subtitles().nudgeSubtitleOffset(-500);
    EXPECT_EQ(PlayerOptions::offsetLabel(session->prefs().subtitleOffsetMs()), "-1.5s");
    EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::SubDelay).toDouble(), -1.5);
    s.subtitles().resetSubtitleOffset();
    EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::SubDelay).toDouble(), 0);
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleOffsetMs == 0; }));
}

TEST_F(PlayerControlsTest, LoadingASubtitleFileSelectsAndStoresIt) {
    PlayerScreenState& s = openTracks();
    // A listed track is chosen first so that the file has an earlier choice to replace.
    s.subtitles().setSubtitleTrack("2");
    const QString beside = Media + "/latin1_subtitle.srt"; // Latin-1 text
    // The added newline must be trimmed from the picker's answer: the stored path is later
    // compared with the plain one.
    dialogs.pick = {.outcome = FilePick::Outcome::Chosen, .path = beside + "\n"};
    s.subtitles().loadExternalSubtitle();

    ASSERT_TRUE(waitUntil([&] { return messages == QStringList{"Subtitle loaded"}; }));
    EXPECT_EQ(dialogs.pickFolders, QStringList{Media}) << "the picker opens in the video's folder";
    EXPECT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleFile == beside; }));
    // A chosen file and a chosen track id exclude each other, so loading the file clears the id
    // both in memory and in the database.
    EXPECT_FALSE(session->prefs().subId().has_value());
    EXPECT_FALSE(stored()->subtitleSettings.has_value());

    // Playing the video again adds the stored file again.
    const PlaybackPrefsRow row = *stored();
    session->play(localVideo(Media + "/two_tracks.mkv"), 0, row);
    ASSERT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 5; }));
}

TEST_F(PlayerControlsTest, BadSubtitleFilesAndPickerOutcomes) {
    PlayerScreenState& s = openTracks();
    s.subtitles().setSubtitleTrack("2");
    // Waits for the write to land, so the comparison at the end of the test starts from a settled
    // row.
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleSettings == R"({"subId":"2"})"; }));
    const struct {
        FilePick pick;
        QStringList messages;
    } cases[] = {
        {{.outcome = FilePick::Outcome::Chosen, .path = writeFile("empty.srt", "")},
         {"Could not load subtitle"}},
        {{.outcome = FilePick::Outcome::Chosen, .path = writeFile("noise.srt", QByteArray(4096, '\x01'))},
         {"Could not load subtitle"}},
        // A file gone before it is read never reaches the engine.
        {{.outcome = FilePick::Outcome::Chosen, .path = dir() + "/missing.srt"},
         {"Subtitle not loaded: the file is missing."}},
        {{.outcome = FilePick::Outcome::Cancelled}, {}},
        {{.outcome = FilePick::Outcome::Chosen, .path = "  "}, {}},
        {{.outcome = FilePick::Outcome::TimedOut}, {"File picker timed out"}},
        {{.outcome = FilePick::Outcome::Failed, .error = "no portal"}, {"Could not open file picker"}},
    };
    for (const auto& c : cases) {
        messages.clear();
        dialogs.pick = c.pick;
        s.subtitles().loadExternalSubtitle();
        // A condition that is never true turns this into a plain pause. Where no message is
        // expected, 200 ms gives a stray one time to appear; otherwise the next wait does the
        // work.
        waitUntil([] { return false; }, c.messages.isEmpty() ? 200 : 0);
        EXPECT_TRUE(waitUntil([&] { return messages == c.messages; }, 3000))
            << c.pick.path.toStdString() << " got " << messages.join('|').toStdString();
        EXPECT_EQ(session->prefs().subId(), "2") << "the stored choice stays";
        EXPECT_FALSE(session->prefs().subtitleFile().has_value());
    }
    EXPECT_TRUE(session->loader().playing() || engine->playing()) << "playback keeps running";
    EXPECT_EQ(stored()->subtitleSettings, R"({"subId":"2"})");
}

TEST_F(PlayerControlsTest, OnlineSearchStartsWithTheCleanedTitleAndAppliesTheDownload) {
    PlayerScreenState& s = openTracks();
    const QString downloaded = Media + "/latin1_subtitle.srt";
    dialogs.downloaded = downloaded;
    s.subtitles().loadOnlineSubtitle();
    ASSERT_TRUE(waitUntil([&] { return messages == QStringList{"Subtitle loaded"}; }));
    // Dots become spaces, and the resolution and file extension are dropped from the title set in
    // openTracks().
    EXPECT_EQ(dialogs.queries, QStringList{"My Movie 2019"});
    EXPECT_EQ(session->prefs().subtitleFile(), downloaded);

    // Closing without a file changes nothing.
    messages.clear();
    dialogs.downloaded.reset();
    s.subtitles().loadOnlineSubtitle();
    waitUntil([] { return false; }, 200);
    EXPECT_TRUE(messages.isEmpty());
}

// Without a local folder to start from, the picker opens in the user's videos
// folder, or at home where there is none.
TEST(SubtitlePickerFolderTest, WithoutTheVideosFolderItStartsAtHome) {
    VideoItem online = localVideo("https://www.youtube.com/watch?v=abc");
    online.sourceType = VideoSourceType::youtube;
    // Three ways to lack a usable folder: no video, an online one, and a local one whose folder
    // does not exist.
    const std::optional<VideoItem> cases[] = {std::nullopt, online, localVideo("/no/such/folder/clip.mp4")};
    const QDir home = QDir::home();
    // Stops the test before it can create or remove a Videos folder that was already there.
    ASSERT_FALSE(home.exists("Videos"));
    for (const std::optional<VideoItem>& video : cases)
        EXPECT_EQ(SubtitleControls::pickerFolder(video), home.path());
    // The same cases now give another answer, so the folder has to be looked up on each call and
    // not remembered.
    ASSERT_TRUE(home.mkdir("Videos"));
    for (const std::optional<VideoItem>& video : cases)
        EXPECT_EQ(SubtitleControls::pickerFolder(video), home.filePath("Videos"));
    // Puts the home folder back as it was; a leftover folder would fail the check above on the
    // next run.
    home.rmdir("Videos");
}

} // namespace
