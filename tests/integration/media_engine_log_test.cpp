// What the media engine logs, on real libmpv and the ffmpeg-made files: libmpv's
// own lines reach corvanel.engine, at warning level and above unless its debug
// lines are turned on, and the hardware decoders' probe says nothing by default.
#include "player/log_categories.h"
#include "player/media_engine.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

bool waitFor(const std::function<bool()>& done, int milliseconds = 8000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Plays a second of the clip on a headless engine made with `options`.
void playTheClip(const MediaEngine::Options& options) {
    MediaEngine engine(options);
    ASSERT_TRUE(engine.isReady()) << engine.errorText().toStdString();
    engine.open(Media + "/h264_6s.mp4");
    ASSERT_TRUE(waitFor([&] { return engine.playing() && engine.position() > 1.0; }));
    EXPECT_TRUE(engine.errorText().isEmpty()) << engine.errorText().toStdString();
}

// Turns the engine's debug lines on for the life of the object.
class EngineDebugLines {
public:
    EngineDebugLines() { QLoggingCategory::setFilterRules(QStringLiteral("corvanel.engine.debug=true")); }
    ~EngineDebugLines() { QLoggingCategory::setFilterRules({}); }
};

} // namespace

// Both the program's own choice of hardware decoding on this machine and the one a
// machine with a graphics device gets: every decoder mpv tries and this machine
// lacks (CUDA, VA-API, V4L2 and the rest) stays out of the log.
TEST(MediaEngineLogTest, APlayPrintsNothingAtTheDefaultLevel) {
    const MediaEngine::Options headless{{"vo", "null"}, {"ao", "null"}};
    const MediaEngine::Options withGraphicsDevice = headless + MediaEngine::Options{{"hwdec", "auto-safe"}};
    for (const MediaEngine::Options& options : {headless, withGraphicsDevice}) {
        SCOPED_TRACE(options.size() == headless.size() ? "the program's choice" : "hwdec=auto-safe");
        LogCapture log("[MediaEngine]");
        playTheClip(options);
        EXPECT_EQ(log.lines(), QStringList{});
    }
}

TEST(MediaEngineLogTest, TheEnginesDebugLinesBringLibmpvsVerboseLog) {
    ASSERT_FALSE(lcEngine().isDebugEnabled()) << "the engine's debug lines must be off by default";
    const EngineDebugLines on;
    LogCapture log("[MediaEngine]");
    playTheClip({{"vo", "null"}, {"ao", "null"}});
    const QStringList lines = log.lines();
    EXPECT_FALSE(lines.filter("[MediaEngine] mpv/").filter("h264_6s.mp4").isEmpty()) << lines.size();
    EXPECT_FALSE(lines.filter(QRegularExpression("^\\[MediaEngine\\] mpv/vd: .*decoding")).isEmpty())
        << lines.join('\n').toStdString();
}

// libmpv's errors are the engine's warnings at the default level: the file it
// cannot read says so, each line with the engine's tag and mpv's module.
TEST(MediaEngineLogTest, LibmpvsErrorsReachTheDefaultLevel) {
    LogCapture log("[MediaEngine]");
    MediaEngine engine({{"vo", "null"}, {"ao", "null"}});
    engine.open(Media + "/damaged.mp4");
    ASSERT_TRUE(waitFor([&] { return !engine.errorText().isEmpty(); }));
    const QStringList fromMpv = log.lines().filter(QRegularExpression("^\\[MediaEngine\\] mpv/[a-z/]+: "));
    EXPECT_FALSE(fromMpv.isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.lines().filter("[MediaEngine] Playback failed:").isEmpty());
}
