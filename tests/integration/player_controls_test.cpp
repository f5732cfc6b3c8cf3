// The player's controls, keys and subtitle menu on real parts: libmpv without
// window or sound card playing ffmpeg-made clips with two audio and two subtitle
// tracks, a real library database for the stored choices, and scripted dialogs.
#include "database/library_store.h"
#include "mpv/mpv_properties.h"
#include "player/media_engine.h"
#include "screens/player/player_options.h"
#include "screens/player/player_screen_state.h"
#include "screens/player/subtitle_controls.h"
#include "support/database_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
const MediaEngine::Options Headless{{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}};

VideoItem localVideo(const QString& path, const QString& title = QStringLiteral("Local")) {
    VideoItem item;
    item.id = path;
    item.title = title;
    item.sourceType = VideoSourceType::local;
    item.path = path;
    return item;
}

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
    void SetUp() override {
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
        engine = std::make_unique<MediaEngine>(Headless);
        ASSERT_TRUE(engine->isReady()) << engine->errorText().toStdString();
    }
    void TearDown() override {
        screen.reset();
        session.reset();
    }

    PlayerScreenState& open(const VideoItem& video,
                            PlaybackSettings settings = {.shortcutsIntroSeen = true}) {
        awaitTask(store->recordPlayback(video));
        screen.reset();
        session = std::make_unique<PlaybackSession>(*engine, nullptr, store.get(), testTiming());
        session->setSettings(settings);
        session->play(video, 0, std::nullopt);
        screen = std::make_unique<PlayerScreenState>();
        screen->classBegin();
        screen->setSession(session.get());
        screen->setDialogs(&dialogs);
        screen->setSettings(QVariant::fromValue(settings));
        screen->componentComplete();
        messages.clear();
        QObject::connect(screen.get(), &PlayerScreenState::showAppSnackBar,
                         [this](const QString& text) { messages << text; });
        return *screen;
    }
    // Opens the clip with its tracks listed and playback under way.
    PlayerScreenState& openTracks() {
        PlayerScreenState& s = open(localVideo(Media + "/two_tracks.mkv", "My.Movie.2019.1080p.mkv"));
        EXPECT_TRUE(waitUntil([&] { return s.started() && s.subtitleTracks().size() == 4; }))
            << "started " << s.started() << ", " << engine->state().subtitleTracks.size()
            << " subtitle tracks, " << s.errorText().toStdString();
        return s;
    }
    std::optional<PlaybackPrefsRow> stored() {
        return awaitTask(store->loadPlaybackPrefs(screen->video().value<VideoItem>()));
    }
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = dir() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<MediaEngine> engine;
    std::unique_ptr<PlaybackSession> session;
    std::unique_ptr<PlayerScreenState> screen;
    ScriptedDialogs dialogs;
    QStringList messages;
};

TEST_F(PlayerControlsTest, SpeedStepsStopAtTheEndsOfTheList) {
    PlayerScreenState& s = open(localVideo(Media + "/long_60s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return s.started(); }));
    const struct {
        double from;
        int direction;
        double to;
    } cases[] = {{1.0, +1, 1.25}, {2.0, +1, 2.0},  {0.25, -1, 0.25}, {0.5, -1, 0.25},
                 {1.1, +1, 1.25}, {3.0, -1, 0.75}, {1.2505, +1, 1.5}};
    for (const auto& c : cases) {
        s.setSpeed(c.from);
        QSignalSpy changes(&s, &PlayerScreenState::speedChanged);
        s.stepSpeed(c.direction);
        EXPECT_DOUBLE_EQ(s.speed(), c.to) << c.from << " " << c.direction;
        EXPECT_EQ(changes.size(), c.to == c.from ? 0 : 1) << "a step off the end changes nothing";
        EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::Speed).toDouble(), c.to);
    }
}

TEST_F(PlayerControlsTest, KeyStepsStayWithinTheirLimits) {
    PlayerScreenState& s = open(localVideo(Media + "/long_60s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return s.started() && s.playing(); }));

    // Space pauses at once, before the engine confirms.
    s.togglePlay();
    EXPECT_FALSE(s.playing());
    ASSERT_TRUE(waitUntil([&] { return !engine->playing(); }));
    EXPECT_EQ(session->state(), PlaybackSession::State::Paused);

    // Left at 0:04 seeks to 0:00; right goes 10 seconds on.
    engine->seek(4);
    ASSERT_TRUE(waitUntil([&] { return std::abs(s.position() - 4) < 0.5; }));
    s.seekBackward();
    ASSERT_TRUE(waitUntil([&] { return s.position() < 0.5; }));
    s.seekForward();
    ASSERT_TRUE(waitUntil([&] { return std::abs(s.position() - 10) < 0.5; }));

    // Up at 198 gives 200; at 200 it stays and is stored again.
    QList<double> savedVolumes;
    QObject::connect(session.get(), &PlaybackSession::settingsChangeRequested,
                     [&](const PlaybackSettings& settings) { savedVolumes << settings.volume; });
    s.setVolume(198);
    session->stepVolume(PlaybackSession::kVolumeStep);
    EXPECT_EQ(s.volume(), 200);
    session->stepVolume(PlaybackSession::kVolumeStep);
    EXPECT_EQ(s.volume(), 200);
    EXPECT_EQ(savedVolumes, (QList<double>{198, 200, 200}));
    session->stepVolume(-PlaybackSession::kVolumeStep);
    EXPECT_EQ(s.volume(), 195);
    EXPECT_EQ(engine->mpvProperty(MpvProperty::Volume).toDouble(), 195);

    s.toggleMute();
    EXPECT_TRUE(s.muted());
    s.stepSpeed(+1);
    EXPECT_DOUBLE_EQ(s.speed(), 1.25);
    s.stepSpeed(-1);
    EXPECT_DOUBLE_EQ(s.speed(), 1.0);
}

TEST_F(PlayerControlsTest, SeekBarFractionAndDurationLabel) {
    VideoItem video = localVideo(Media + "/long_60s.mp4");
    video.duration = QStringLiteral("1:00");
    PlayerScreenState& s = open(video);
    EXPECT_EQ(s.durationLabel(), "1:00") << "the stored text until the engine knows";
    ASSERT_TRUE(waitUntil([&] { return s.started() && s.duration() > 0; }));
    EXPECT_EQ(s.durationLabel(), "1:00");

    s.seek(0.5);
    ASSERT_TRUE(waitUntil([&] { return std::abs(s.position() - 30) < 0.5; }));
}

TEST_F(PlayerControlsTest, AspectAndZoomWriteTheirEngineValues) {
    PlayerScreenState& s = open(localVideo(Media + "/h264_6s.mp4"));
    ASSERT_TRUE(waitUntil([&] { return s.started(); }));
    const std::pair<double, double> zooms[] = {{1.0, 0.0}, {1.25, 0.3219}, {1.5, 0.5850},
                                               {2.0, 1.0}, {3.0, 1.5850},  {4.0, 2.0}};
    for (const auto& [zoom, log] : zooms) {
        s.setZoom(zoom);
        EXPECT_NEAR(engine->mpvProperty(MpvProperty::VideoZoom).toDouble(), log, 1e-4) << zoom;
    }
    s.setAspectRatio("2.35:1");
    EXPECT_NEAR(engine->mpvProperty(MpvProperty::VideoAspectOverride).toDouble(), 2.35, 1e-3);
    s.setAspectRatio("Default");
    EXPECT_EQ(engine->mpvProperty(MpvProperty::VideoAspectOverride).toDouble(), -1);
    EXPECT_EQ(s.aspectLabel(), "Default");
}

TEST_F(PlayerControlsTest, TrackMenusListTheEngineTracksAndStoreTheChoice) {
    PlayerScreenState& s = openTracks();
    QStringList audio, subtitles;
    for (const QVariant& t : s.audioTracks())
        audio << t.toMap().value("label").toString();
    for (const QVariant& t : s.subtitleTracks())
        subtitles << t.toMap().value("label").toString();
    EXPECT_EQ(audio, QStringList({"Auto", "Off", "English · eng", "fre"}));
    EXPECT_EQ(subtitles, QStringList({"Auto", "Off", "Full · eng", "spa"}));

    s.setAudioTrack("2");
    ASSERT_TRUE(waitUntil([&] { return s.activeAudioTrack() == "2"; }));
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->audioTrackId == "2"; }));

    s.setSubtitleTrack("2");
    ASSERT_TRUE(waitUntil([&] { return s.activeSubtitleTrack() == "2"; }));
    s.setSubtitleTrack("no");
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleSettings == R"({"subId":"no"})"; }));
    EXPECT_EQ(engine->state().activeSubtitleTrack, "no");

    // A track the engine does not list changes nothing.
    s.setSubtitleTrack("9");
    s.setAudioTrack("9");
    EXPECT_EQ(s.prefsState().subId(), "no");
    EXPECT_EQ(s.prefsState().audioTrackId(), "2");
    EXPECT_EQ(engine->state().activeAudioTrack, "2");
}

TEST_F(PlayerControlsTest, SubtitleTimingStepsAndIsStored) {
    PlayerScreenState& s = openTracks();
    s.nudgeSubtitleOffset(500);
    s.nudgeSubtitleOffset(500);
    EXPECT_EQ(PlayerOptions::offsetLabel(s.subtitleOffsetMs()), "+1.0s");
    EXPECT_EQ(engine->mpvProperty(MpvProperty::SubDelay), "1.000000");
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleOffsetMs == 1000; }));

    for (int i = 0; i < 5; ++i)
        s.nudgeSubtitleOffset(-500);
    EXPECT_EQ(PlayerOptions::offsetLabel(s.subtitleOffsetMs()), "-1.5s");
    EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::SubDelay).toDouble(), -1.5);
    s.resetSubtitleOffset();
    EXPECT_DOUBLE_EQ(engine->mpvProperty(MpvProperty::SubDelay).toDouble(), 0);
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleOffsetMs == 0; }));
}

TEST_F(PlayerControlsTest, LoadingASubtitleFileSelectsAndStoresIt) {
    PlayerScreenState& s = openTracks();
    s.setSubtitleTrack("2");
    const QString beside = Media + "/latin1_subtitle.srt"; // Latin-1 text
    dialogs.pick = {.outcome = FilePick::Outcome::Chosen, .path = beside + "\n"};
    s.loadExternalSubtitle();

    ASSERT_TRUE(waitUntil([&] { return messages == QStringList{"Subtitle loaded"}; }));
    EXPECT_EQ(dialogs.pickFolders, QStringList{Media}) << "the picker opens in the video's folder";
    EXPECT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return stored() && stored()->subtitleFile == beside; }));
    EXPECT_FALSE(s.prefsState().subId().has_value());
    EXPECT_FALSE(stored()->subtitleSettings.has_value());

    // Playing the video again adds the stored file again.
    const PlaybackPrefsRow row = *stored();
    session->play(localVideo(Media + "/two_tracks.mkv"), 0, row);
    ASSERT_TRUE(waitUntil([&] { return engine->state().subtitleTracks.size() == 5; }));
}

TEST_F(PlayerControlsTest, BadSubtitleFilesAndPickerOutcomes) {
    PlayerScreenState& s = openTracks();
    s.setSubtitleTrack("2");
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
        s.loadExternalSubtitle();
        waitUntil([] { return false; }, c.messages.isEmpty() ? 200 : 0);
        EXPECT_TRUE(waitUntil([&] { return messages == c.messages; }, 3000))
            << c.pick.path.toStdString() << " got " << messages.join('|').toStdString();
        EXPECT_EQ(s.prefsState().subId(), "2") << "the stored choice stays";
        EXPECT_FALSE(s.prefsState().subtitleFile().has_value());
    }
    EXPECT_TRUE(s.playing() || engine->playing()) << "playback keeps running";
    EXPECT_EQ(stored()->subtitleSettings, R"({"subId":"2"})");
}

TEST_F(PlayerControlsTest, OnlineSearchStartsWithTheCleanedTitleAndAppliesTheDownload) {
    PlayerScreenState& s = openTracks();
    const QString downloaded = Media + "/latin1_subtitle.srt";
    dialogs.downloaded = downloaded;
    s.loadOnlineSubtitle();
    ASSERT_TRUE(waitUntil([&] { return messages == QStringList{"Subtitle loaded"}; }));
    EXPECT_EQ(dialogs.queries, QStringList{"My Movie 2019"});
    EXPECT_EQ(s.prefsState().subtitleFile(), downloaded);

    // Closing without a file changes nothing.
    messages.clear();
    dialogs.downloaded.reset();
    s.loadOnlineSubtitle();
    waitUntil([] { return false; }, 200);
    EXPECT_TRUE(messages.isEmpty());
}

// Without a local folder to start from, the picker opens in the user's videos
// folder, or at home where there is none.
TEST(SubtitlePickerFolderTest, WithoutTheVideosFolderItStartsAtHome) {
    VideoItem online = localVideo("https://www.youtube.com/watch?v=abc");
    online.sourceType = VideoSourceType::youtube;
    const std::optional<VideoItem> cases[] = {std::nullopt, online, localVideo("/no/such/folder/clip.mp4")};
    const QDir home = QDir::home();
    ASSERT_FALSE(home.exists("Videos"));
    for (const std::optional<VideoItem>& video : cases)
        EXPECT_EQ(SubtitleControls::pickerFolder(video), home.path());
    ASSERT_TRUE(home.mkdir("Videos"));
    for (const std::optional<VideoItem>& video : cases)
        EXPECT_EQ(SubtitleControls::pickerFolder(video), home.filePath("Videos"));
    home.rmdir("Videos");
}

} // namespace
