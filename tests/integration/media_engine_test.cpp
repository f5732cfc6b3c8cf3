// The media engine on real libmpv and small ffmpeg-made files. The engines run
// without window and sound card (vo and ao "null"), the configuration the
// engine takes for any headless use.
#include "mpv/mpv_core.h"
#include "mpv/mpv_properties.h"
#include "player/media_engine.h"
#include "support/await_task.h"
#include "support/wait_until.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <mpv/client.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Turning hardware decoding off keeps the results independent of the graphics device of the
// machine. With vo "null" a file loads without a render context, so these tests never meet the
// grace period that the last-but-two test sets up on purpose.
const MediaEngine::Options Headless{{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}};

// The condition never holds, so the wait lasts its whole limit. Tests use it to show that
// something does not happen, which no condition could end early.
void runEventsFor(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

// The ids keep the order of the list, so a comparison checks the order too but leaves titles and
// languages out.
QStringList trackIds(const QList<MediaTrack>& tracks) {
    QStringList ids;
    for (const MediaTrack& track : tracks)
        ids << track.id;
    return ids;
}

} // namespace

TEST(MediaEngineTest, OpensPausedPlaysPausesSeeksAndCompletes) {
    MediaEngine engine(Headless);
    ASSERT_TRUE(engine.isReady()) << engine.errorText().toStdString();
    int completions = 0;
    // Connected before the first open(), so that no completion can slip past the counter.
    QObject::connect(&engine, &MediaEngine::completed, [&] { ++completions; });

    engine.open(Media + "/h264_6s.mp4", false);
    // Length and picture size are awaited together because the checks that follow read both at
    // once.
    ASSERT_TRUE(waitUntil([&] { return engine.duration() > 0 && engine.width() > 0; }));
    EXPECT_NEAR(engine.duration(), 6.0, 0.1);
    EXPECT_EQ(engine.width(), 320);
    EXPECT_EQ(engine.height(), 180);
    // A file that played would be near 0.3 seconds after this wait, far above the 0.05 allowed
    // below.
    runEventsFor(300);
    EXPECT_FALSE(engine.playing()) << "a file opened with play off must wait for play()";
    EXPECT_LT(engine.position(), 0.05);

    engine.play();
    ASSERT_TRUE(waitUntil([&] { return engine.playing() && engine.position() > 0.3; }));

    engine.playOrPause();
    ASSERT_TRUE(waitUntil([&] { return !engine.playing(); }));
    // The position is read only after the engine reports the pause. The tolerance of 0.05 seconds
    // is little more than one frame at 25 frames a second (0.04).
    const double pausedAt = engine.position();
    runEventsFor(300);
    EXPECT_NEAR(engine.position(), pausedAt, 0.05);

    // The engine is still paused a little past 0.3 seconds, so only the seek can bring the
    // position over 5.1. The upper bound of 5.4 shows that it did not land far beyond the target.
    engine.seek(5.2);
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 5.1; }));
    EXPECT_LT(engine.position(), 5.4);

    engine.playOrPause();
    ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
    ASSERT_TRUE(waitUntil([&] { return !engine.playing(); }));
    // Further events are run before counting, so that a second completed() for the same end would
    // show up.
    runEventsFor(200);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(engine.errorText().isEmpty());
}

// The end of a video keeps it loaded on its last frame, paused; playing it then
// starts it again from the beginning, by either operation.
TEST(MediaEngineTest, AFinishedVideoKeepsItsLastFrameAndPlaysAgainFromTheStart) {
    MediaEngine engine(Headless);
    // The counter runs on through both rounds. Each round adds two, one for the first end and one
    // for the end of the replay.
    int completions = 0;
    QObject::connect(&engine, &MediaEngine::completed, [&] { ++completions; });
    for (const bool toggle : {false, true}) {
        SCOPED_TRACE(toggle ? "playOrPause" : "play");
        const int before = completions;
        engine.open(Media + "/h264_1s.mp4");
        ASSERT_TRUE(waitUntil([&] { return completions == before + 1; }));
        ASSERT_TRUE(waitUntil([&] { return !engine.playing(); }));
        // The checks below are made some time after the end, so a file that is unloaded shortly
        // after completing would be caught as well.
        runEventsFor(300);
        EXPECT_FALSE(engine.playing());
        EXPECT_NEAR(engine.duration(), 1.0, 0.1) << "the file was unloaded";
        // The position has to stay near the end of the one-second clip; a drop back to 0 would
        // mean the file was unloaded or rewound.
        EXPECT_GT(engine.position(), 0.8);
        EXPECT_EQ(engine.width(), 320);
        EXPECT_FALSE(engine.screenshot().isEmpty()) << "the last frame is gone";
        EXPECT_TRUE(engine.errorText().isEmpty());

        toggle ? engine.playOrPause() : engine.play();
        // The video rested above 0.8, so a position below 0.7 while playing can only come from a
        // start at the beginning.
        ASSERT_TRUE(waitUntil([&] { return engine.playing() && engine.position() < 0.7; }));
        ASSERT_TRUE(waitUntil([&] { return completions == before + 2; }));
        EXPECT_FALSE(engine.playing());
    }
    // A pause while playing still pauses.
    engine.open(Media + "/h264_6s.mp4");
    ASSERT_TRUE(waitUntil([&] { return engine.playing() && engine.position() > 0.2; }));
    engine.playOrPause();
    ASSERT_TRUE(waitUntil([&] { return !engine.playing(); }));
    const double at = engine.position();
    engine.play();
    ASSERT_TRUE(waitUntil([&] { return engine.position() > at + 0.2; }));
    // Two rounds of two ends each make 4. The pause and the resume in the middle of the longer
    // file must not add to it.
    EXPECT_EQ(completions, 4);
}

// Opening a file while the last one rests on its end: the new one starts as asked
// and reports its own length and tracks, also when it is the same file (nothing
// about it differs from the last report). Both went wrong now and then on a busy
// core, so a few rounds.
TEST(MediaEngineTest, EachOpenAfterAnEndStartsAsAskedAndReportsItsFile) {
    MediaEngine engine(Headless);
    int completions = 0;
    QObject::connect(&engine, &MediaEngine::completed, [&] { ++completions; });
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Rounds 2 and 5 open paused, the other four open to play. That way a paused open follows
        // a played file, and round 3 opens to play after a round that was opened paused.
        const bool play = round % 3 != 2;
        engine.open(Media + "/h264_1s.mp4", play);
        if (play) {
            ASSERT_TRUE(waitUntil([&] { return engine.playing(); })) << "opened to play, it stays paused";
        } else {
            // There is no event to wait for when nothing should happen, so time is given in which
            // a wrongly started file would move past 0.05 seconds.
            runEventsFor(300);
            EXPECT_FALSE(engine.playing());
            EXPECT_LT(engine.position(), 0.05) << "opened paused, it played";
            engine.play();
        }
        // Both branches play the clip to its end exactly once, so the total is the number of
        // rounds so far.
        ASSERT_TRUE(waitUntil([&] { return completions == round + 1; }));
        // The next round needs the file resting on its end, which is the situation under test.
        ASSERT_TRUE(waitUntil([&] { return !engine.playing(); }));
        EXPECT_NEAR(engine.duration(), 1.0, 0.1);
        // The same file gives the same track list in each round, so a list that was cleared on
        // opening has to be filled again even though its content has not changed.
        EXPECT_FALSE(engine.state().audioTracks.isEmpty()) << "no tracks reported";
    }
}

TEST(MediaEngineTest, PositionUpdatesAreLimitedToAboutElevenASecond) {
    MediaEngine engine(Headless);
    engine.open(Media + "/h264_6s.mp4");
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 0.2; }));
    // Counting begins once playback is under way, which leaves the updates of the start-up out.
    int updates = 0;
    double last = -1;
    bool increasing = true;
    QObject::connect(&engine, &MediaEngine::positionChanged, [&](double seconds) {
        ++updates;
        // `last` begins at -1, so the first update passes even at position 0. After that each
        // update has to be strictly greater; a repeated position would fail too.
        increasing = increasing && seconds > last;
        last = seconds;
    });
    const double start = engine.position();
    ASSERT_TRUE(waitUntil([&] { return engine.position() > start + 1.5; }));
    // 25 frames a second would give about 38 updates unthrottled.
    EXPECT_GE(updates, 8);
    // Eleven updates a second over 1.5 seconds make about 16. The bounds of 8 and 20 leave room
    // for a slow machine and still exclude the 38 of an unthrottled engine.
    EXPECT_LE(updates, 20);
    EXPECT_TRUE(increasing);
}

TEST(MediaEngineTest, ListsAndSelectsAudioAndSubtitleTracks) {
    MediaEngine engine(Headless);
    int trackChanges = 0;
    int activeChanges = 0;
    QObject::connect(&engine, &MediaEngine::tracksChanged, [&] { ++trackChanges; });
    QObject::connect(&engine, &MediaEngine::activeTracksChanged, [&] { ++activeChanges; });
    // Before a file is opened the list is wholly empty, without even the "auto" and "no" choices.
    EXPECT_TRUE(engine.state().audioTracks.isEmpty());

    engine.open(Media + "/tracks.mkv", false);
    // "auto" and "no" make two entries, so more than two means that tracks of the file itself have
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return engine.state().audioTracks.size() > 2; }));
    // The waits below read through this reference again and again. They depend on state() giving
    // the engine's live object, since a copy would never change.
    const MediaEngineState& state = engine.state();
    // The two fixed choices come first with empty title and language. The file's own tracks
    // follow, numbered from "1" separately for audio and subtitles.
    EXPECT_EQ(state.audioTracks,
              (QList<MediaTrack>{
                  {"auto", "", ""}, {"no", "", ""}, {"1", "English", "eng"}, {"2", "French", "fre"}}));
    EXPECT_EQ(state.subtitleTracks,
              (QList<MediaTrack>{{"auto", "", ""}, {"no", "", ""}, {"1", "Subs", "eng"}}));
    EXPECT_GT(trackChanges, 0);
    // With no choice made by the caller, the state names the track really in use, "1", and not
    // "auto".
    ASSERT_TRUE(waitUntil([&] { return state.activeAudioTrack == "1"; }));

    // Set back to zero so that only the selections below are counted, not the changes made while
    // the file loaded.
    activeChanges = 0;
    // The return value only says that the selection was accepted. The state follows later, which
    // is why it is awaited.
    EXPECT_TRUE(engine.setAudioTrack("2"));
    EXPECT_TRUE(engine.setSubtitleTrack("1"));
    ASSERT_TRUE(waitUntil([&] { return state.activeAudioTrack == "2" && state.activeSubtitleTrack == "1"; }));
    EXPECT_GT(activeChanges, 0);
    // "no" is selected like any track id and switches the subtitles off.
    EXPECT_TRUE(engine.setSubtitleTrack("no"));
    ASSERT_TRUE(waitUntil([&] { return state.activeSubtitleTrack == "no"; }));

    // An audio-only file has no picture and only the two subtitle choices.
    engine.open(Media + "/audio_only.m4a");
    // The previous file's ids were auto, no, 1 and 2. Waiting for exactly three ids therefore
    // cannot be satisfied by its old list.
    ASSERT_TRUE(waitUntil([&] { return trackIds(state.audioTracks) == QStringList{"auto", "no", "1"}; }));
    EXPECT_EQ(trackIds(state.subtitleTracks), (QStringList{"auto", "no"}));
    // The picture size of the earlier video must not linger when a file without video follows it.
    EXPECT_EQ(engine.width(), 0);
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 0.2; }));
}

TEST(MediaEngineTest, ExplainsFilesThatCannotBePlayed) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"missing.mp4", "No such file or directory"},
        {"damaged.mp4", "unrecognized file format"},
        {"truncated.mp4", "unrecognized file format"},
    };
    MediaEngine engine(Headless);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // These locals live for one round only, and the handlers below hold references to them.
        int completions = 0;
        QStringList reported;
        QMetaObject::Connection a =
            QObject::connect(&engine, &MediaEngine::completed, [&] { ++completions; });
        QMetaObject::Connection b = QObject::connect(&engine, &MediaEngine::errorTextChanged,
                                                     [&](const QString& text) { reported << text; });
        engine.open(Media + "/" + c.file);
        ASSERT_TRUE(waitUntil([&] { return !engine.errorText().isEmpty(); }));
        EXPECT_TRUE(engine.errorText().contains(c.expected)) << engine.errorText().toStdString();
        // The signal has to carry the same text that errorText() returns, and it must be the
        // latest one sent.
        EXPECT_EQ(reported.last(), engine.errorText());
        EXPECT_FALSE(engine.errorText().contains("CUDA")) << "lines of an earlier file leaked in";
        // A file that fails to load has not reached its end, so it must not count as completed.
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(engine.playing());

        // The next open starts clean and plays.
        engine.open(Media + "/h264_1s.mp4");
        // No events are run between open() and this check, so open() itself has to clear the old
        // error, and announce that with an empty text.
        EXPECT_TRUE(engine.errorText().isEmpty());
        EXPECT_EQ(reported.last(), "");
        ASSERT_TRUE(waitUntil([&] { return completions == 1; }));
        EXPECT_TRUE(engine.errorText().isEmpty());
        // Without disconnecting, the open() of the next round would call handlers whose
        // `completions` and `reported` no longer exist.
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
}

TEST(MediaEngineTest, RunsCommandsWithoutBlockingAndReportsFailure) {
    QTemporaryDir dir;
    const QString subtitle = dir.filePath("extra.srt");
    QFile file(subtitle);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:05,000\nExtra line\n");
    file.close();

    MediaEngine engine(Headless);
    engine.open(Media + "/tracks.mkv", false);
    // "auto", "no" and the one subtitle track of the file make three.
    ASSERT_TRUE(waitUntil([&] { return engine.state().subtitleTracks.size() == 3; }));

    // "select" makes the added track the active one. The new track goes to the end of the list, so
    // its id is compared with the last entry.
    EXPECT_TRUE(awaitTask(engine.command({"sub-add", subtitle, "select"})));
    ASSERT_TRUE(waitUntil([&] { return engine.state().subtitleTracks.size() == 4; }));
    EXPECT_EQ(engine.state().activeSubtitleTrack, engine.state().subtitleTracks.last().id);

    // A file that is not there, an unknown command and an empty command all end in a plain false,
    // not in an exception or a task that never finishes.
    EXPECT_FALSE(awaitTask(engine.command({"sub-add", dir.filePath("missing.srt"), "select"})));
    EXPECT_FALSE(awaitTask(engine.command({"no-such-command"})));
    EXPECT_FALSE(awaitTask(engine.command({})));

    // An external audio track, as separately streamed audio is added.
    EXPECT_TRUE(
        awaitTask(engine.command({MpvCommand::AudioAdd, Media + "/audio_only.m4a", MpvCommand::Select})));
    // "auto", "no", the two audio tracks of the file and the added one make five.
    ASSERT_TRUE(waitUntil([&] { return engine.state().audioTracks.size() == 5; }));
    EXPECT_EQ(engine.state().activeAudioTrack, engine.state().audioTracks.last().id);
}

// The application's player leaves every key to the program and lets the volume go
// to 200 % from the start; mpv's own limit is lower.
TEST(MediaEngineTest, StartsWithKeysLeftToTheProgramAndRoomForLoudVolume) {
    MediaEngine engine(Headless);
    ASSERT_TRUE(engine.isReady());
    // Reads straight from mpv, past anything the engine may remember. Only the pointer of `name`
    // is handed over, so it must view zero-terminated text. mpv allocates the value, which is
    // copied into the QString before mpv_free releases it.
    const auto read = [&engine](QLatin1StringView name) {
        char* value = mpv_get_property_string(engine.core()->handle(), name.data());
        const QString text = QString::fromUtf8(value);
        mpv_free(value);
        return text;
    };
    // Compared as a number, so the way mpv writes its decimals does not matter.
    EXPECT_EQ(read(MpvOption::VolumeMax).toDouble(), 200);
    for (const QLatin1StringView input :
         {MpvOption::InputMediaKeys, MpvOption::InputVoKeyboard, MpvOption::InputDefaultBindings})
        EXPECT_EQ(read(input), "no") << input.data();
    // A volume of 180 needs the raised limit; with a lower volume-max mpv would not take the
    // value.
    engine.setVolume(180);
    EXPECT_EQ(read(MpvProperty::Volume).toDouble(), 180);
}

TEST(MediaEngineTest, AcceptsThePropertiesThePlayerWrites) {
    MediaEngine engine(Headless);
    // With audio playing, so that the filter chain is really built.
    engine.open(Media + "/tracks.mkv");
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 0.1; }));
    // The writes run in this order. The aspect override, the filter chain and the cache mode occur
    // twice, the second value undoing the first, so that both setting and resetting are tried on a
    // playing file.
    const std::pair<QLatin1StringView, const char*> writes[] = {
        {MpvOption::VolumeMax, "200"},
        {MpvOption::InputMediaKeys, "no"},
        {MpvOption::InputVoKeyboard, "no"},
        {MpvOption::InputDefaultBindings, "no"},
        {MpvProperty::AudioPitchCorrection, "yes"},
        {MpvProperty::VideoAspectOverride, "2.35:1"},
        {MpvProperty::VideoAspectOverride, "-1"},
        {MpvProperty::VideoZoom, "0.5850"},
        {MpvProperty::SubDelay, "-1.250"},
        {MpvProperty::Af, "acompressor=threshold=-6dB:ratio=3:attack=10:release=200,"
                          "alimiter=limit=0.98:attack=5:release=60"},
        {MpvProperty::Af, ""},
        {MpvProperty::Cache, "yes"},
        {MpvProperty::CacheSecs, "20"},
        {MpvProperty::DemuxerReadaheadSecs, "15"},
        {MpvProperty::DemuxerMaxBytes, "96MiB"},
        {MpvProperty::DemuxerMaxBackBytes, "48MiB"},
        {MpvProperty::CachePause, "yes"},
        {MpvProperty::CachePauseWait, "1"},
        {MpvProperty::CachePauseInitial, "no"},
        {MpvProperty::NetworkTimeout, "20"},
        {MpvProperty::Cache, "auto"},
    };
    for (const auto& [name, value] : writes)
        EXPECT_TRUE(engine.setMpvProperty(name, value)) << name.data() << " = " << value;
    // An unknown property and a filter mpv does not have are both refused through the return
    // value.
    EXPECT_FALSE(engine.setMpvProperty("no-such-property", "1"));
    EXPECT_FALSE(engine.setMpvProperty(MpvProperty::Af, "no-such-filter"));
    // A refused write is the caller's to handle: it must neither appear as a playback error nor
    // stop the playback.
    EXPECT_TRUE(engine.errorText().isEmpty());
    EXPECT_TRUE(engine.playing());
}

TEST(MediaEngineTest, ScreenshotIsTheCurrentFrameAsJpeg) {
    MediaEngine engine(Headless);
    EXPECT_TRUE(engine.screenshot().isEmpty()) << "no file, no frame";
    engine.open(Media + "/h264_6s.mp4", false);
    ASSERT_TRUE(waitUntil([&] { return engine.width() > 0; }));
    engine.seek(2);
    QByteArray bytes;
    // The assignment inside the condition asks for a new screenshot on every turn, because the
    // result is empty until a frame has been decoded.
    ASSERT_TRUE(waitUntil([&] { return !(bytes = engine.screenshot()).isEmpty(); }));
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << "JPEG start marker";
    const QImage image = QImage::fromData(bytes, "JPG");
    // An ASSERT, since the pixel reads below need an image of the right size.
    ASSERT_EQ(image.size(), QSize(320, 180));
    bool colourful = false;
    // Looks at every eighth pixel of the middle row, 40 in all, and stops at the first one
    // brighter than 40 of 255.
    for (int x = 0; x < image.width() && !colourful; x += 8)
        colourful = qGray(image.pixel(x, image.height() / 2)) > 40;
    EXPECT_TRUE(colourful) << "the test pattern is not black";
}

TEST(MediaEngineTest, DisposingWhilePlayingStopsEverythingQuietly) {
    auto engine = std::make_unique<MediaEngine>(Headless);
    engine->open(Media + "/h264_6s.mp4");
    ASSERT_TRUE(waitUntil([&] { return engine->position() > 0.2; }));

    // A command still running when the engine goes is answered with failure.
    // The coroutine is resumed after this statement, so what it needs travels in its
    // parameters, which live in its frame, not in the captures of a temporary closure.
    std::optional<bool> commandResult;
    // The task is taken by value and so lives in the coroutine's frame. `result` is a reference,
    // so the variable behind it has to outlive the coroutine.
    const auto record = [](QCoro::Task<bool> command, std::optional<bool>& result) -> QCoro::Task<> {
        result = co_await std::move(command);
    };
    auto pending = record(engine->command(QStringList{"seek", "1", "absolute"}), commandResult);
    // The handlers are connected only now, with no events run before dispose(), so the normal
    // updates of playback are not counted. From here on every signal is one too many.
    int emitted = 0;
    // A braced list needs elements of one type, so the loop takes the two signals that share a
    // signature and playingChanged is connected on its own.
    for (auto signal : {&MediaEngine::positionChanged, &MediaEngine::durationChanged})
        QObject::connect(engine.get(), signal, [&] { ++emitted; });
    QObject::connect(engine.get(), &MediaEngine::playingChanged, [&] { ++emitted; });
    // A weak pointer lets the test see the core go without keeping it alive itself.
    std::weak_ptr<MpvCore> core = engine->core();

    engine->dispose();
    EXPECT_TRUE(core.expired()) << "without a render context the core goes at once";
    EXPECT_FALSE(engine->isReady());
    EXPECT_FALSE(engine->playing());
    // The second argument caps the wait at one second; an answer that never came would leave the
    // optional empty and fail here.
    ASSERT_TRUE(waitUntil([&] { return commandResult.has_value(); }, 1000));
    EXPECT_FALSE(*commandResult);

    // Everything afterwards is a harmless no-op.
    engine->open(Media + "/h264_1s.mp4");
    engine->play();
    engine->seek(1);
    engine->dispose();
    EXPECT_TRUE(engine->screenshot().isEmpty());
    EXPECT_FALSE(awaitTask(engine->command({"stop"})));
    runEventsFor(200);
    // Even playingChanged has to stay silent, although playing() went from true to false in
    // dispose().
    EXPECT_EQ(emitted, 0);

    // Destroying an engine that plays is as safe.
    auto other = std::make_unique<MediaEngine>(Headless);
    other->open(Media + "/h264_6s.mp4");
    ASSERT_TRUE(waitUntil([&] { return other->position() > 0.1; }));
    // Here the destructor has to stop the playback by itself, with no dispose() before it.
    other.reset();
    runEventsFor(100);
}

TEST(MediaEngineTest, AnEngineThatCannotStartSaysWhyAndNeverFails) {
    MediaEngine engine(MediaEngine::Options{{"no-such-option", "1"}});
    EXPECT_FALSE(engine.isReady());
    EXPECT_TRUE(engine.errorText().contains("no-such-option")) << engine.errorText().toStdString();
    QString reported;
    QObject::connect(&engine, &MediaEngine::errorTextChanged, [&](const QString& text) { reported = text; });
    engine.open(Media + "/h264_1s.mp4");
    // No events have run yet, so a signal sent from inside open() would already show here.
    EXPECT_TRUE(reported.isEmpty()) << "reported after the caller's step, not inside open()";
    ASSERT_TRUE(waitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported, engine.errorText());
    // These calls return nothing to check; the test is that they do no harm on an engine without a
    // core.
    engine.play();
    engine.playOrPause();
    engine.seek(2);
    engine.setVolume(50);
    EXPECT_FALSE(engine.setAudioTrack("1"));
    EXPECT_TRUE(engine.screenshot().isEmpty());
    EXPECT_FALSE(awaitTask(engine.command({"stop"})));
    EXPECT_EQ(engine.core(), nullptr);
}

TEST(MediaEngineTest, HoldsFilesUntilARenderContextExistsAndThenGivesUp) {
    // The program's own video output, with no video item ever drawing it.
    MediaEngine engine(MediaEngine::Options{{"ao", "null"}});
    ASSERT_TRUE(engine.isReady());
    // Shortens the time a file may wait for a render context to 400 ms, so that the test need not
    // sit out the normal one.
    engine.setRenderContextGrace(400);
    QStringList reported;
    QObject::connect(&engine, &MediaEngine::errorTextChanged, [&](const QString& text) { reported << text; });

    engine.open(Media + "/h264_6s.mp4");
    // 200 ms is half of the grace period: the file must be neither loaded nor given up at this
    // point.
    runEventsFor(200);
    EXPECT_EQ(engine.duration(), 0) << "loaded before a render context existed";
    EXPECT_TRUE(engine.errorText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !engine.errorText().isEmpty(); }, 1000));
    EXPECT_EQ(engine.errorText(), "No video output is ready to show " + Media + "/h264_6s.mp4.");
    EXPECT_EQ(reported.last(), engine.errorText());
    EXPECT_FALSE(engine.playing());

    // stop() drops a held file: nothing is reported later.
    engine.open(Media + "/h264_1s.mp4");
    EXPECT_TRUE(engine.errorText().isEmpty());
    engine.stop();
    // 600 ms is longer than the 400 ms of grace, so a file still held after stop() would have been
    // reported by now.
    runEventsFor(600);
    EXPECT_TRUE(engine.errorText().isEmpty());
    EXPECT_EQ(engine.duration(), 0);
}

TEST(MediaEngineTest, ListsAFilesChaptersAndForgetsThemWithTheFile) {
    MediaEngine engine(Headless);
    engine.open(Media + "/chapters.mkv", false);
    ASSERT_TRUE(waitUntil([&] { return engine.chapters().size() == 3; }));
    // Each chapter has its start in seconds and its title, in the order of the file.
    EXPECT_EQ(engine.chapters(), (QList<MediaChapter>{{0, "Opening"}, {4, "Middle"}, {8, "Ending"}}));

    // The next file's chapters (none here) replace them at once.
    QSignalSpy changed(&engine, &MediaEngine::chaptersChanged);
    engine.open(Media + "/h264_6s.mp4", false);
    // Checked without running events: open() itself must empty the list and send exactly one
    // signal for it.
    EXPECT_TRUE(engine.chapters().isEmpty());
    EXPECT_EQ(changed.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine.duration() > 0; }));
    // Once the new file has loaded, the old chapters must not have come back.
    EXPECT_TRUE(engine.chapters().isEmpty());
}

TEST(MediaEngineTest, SavesTheFrameAsAPictureFileOrSaysItCouldNot) {
    MediaEngine engine(Headless);
    QTemporaryDir dir;
    const QString path = dir.filePath("frame.png");
    EXPECT_FALSE(awaitTask(engine.saveFrame(path))) << "no file, no frame";
    engine.open(Media + "/halves.mp4", false);
    ASSERT_TRUE(waitUntil([&] { return engine.width() > 0; }));
    engine.seek(1);
    // Until the seek has decoded a frame there is none to save (seconds on an
    // instrumented build).
    bool saved = false;
    // Up to 100 tries with pauses of 100 ms allow about ten seconds, plus the time the attempts
    // take.
    for (int attempt = 0; attempt < 100 && !saved; ++attempt)
        if (!(saved = awaitTask(engine.saveFrame(path))))
            QTest::qWait(100);
    ASSERT_TRUE(saved);
    QImageReader reader(path);
    // The caller passes nothing but the path, and a name ending in .png has to give a PNG, unlike
    // the JPEG of screenshot().
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(320, 180));
    // Red on top, blue below: the frame the right way up.
    EXPECT_GT(qRed(image.pixel(160, 40)), 200);
    // Rows 40 and 140 lie well inside their halves of the 180-row picture, so blurring at the
    // border near row 90 cannot affect the colours.
    EXPECT_GT(qBlue(image.pixel(160, 140)), 200);
    // A folder that does not exist.
    EXPECT_FALSE(awaitTask(engine.saveFrame(dir.filePath("missing/frame.png"))));
}
