/*
 * Checks the preview picture shown while hovering over a timeline, and the frame source that
 * decodes it, against real clips. A clip whose colour changes every second makes the result
 * measurable, since the middle pixel of a frame tells which second it came from. SeekPreview turns
 * a position into a time and keeps frames per bucket of seconds, while PreviewFrameSource is also
 * driven directly with its own requests. Frames arrive later through signals, so the tests wait
 * for them. A preview needs its duration before a hover has any effect.
 */
#include "screens/player/seek_preview.h"

#include "support/wait_until.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString media = QStringLiteral(CORVANEL_TEST_MEDIA);
// Eight seconds long; second s is red, green and blue by bits 0, 1 and 2 of s.
const QString colourClip = media + QStringLiteral("/colour_seconds.mp4");
constexpr double colourClipSeconds = 8;

// The second of colour_seconds.mp4 whose colour the middle of `frame` has.
int secondShown(const QImage& frame) {
    const QColor colour = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    // The threshold in the middle tolerates the colour shifts of video compression. Magenta has
    // red and blue above it, so it gives 1 | 4 = 5.
    return (colour.red() > 128 ? 1 : 0) | (colour.green() > 128 ? 2 : 0) | (colour.blue() > 128 ? 4 : 0);
}

PreviewFrameSource::Options quickOptions() {
    PreviewFrameSource::Options options;
    options.limits.ready = std::chrono::milliseconds(2000);
    return options;
}

// Hovers over `seconds` and waits for the frame of that second.
bool hoverAndWait(SeekPreview& preview, double seconds) {
    // A hover is given as a fraction of the duration: 2.5 of 8 seconds is 0.3125. The duration
    // must be set by then, as it is the divisor.
    preview.hover(seconds / preview.duration());
    // Having a frame is not enough, because a nearby keyframe may show first. The seconds are cut,
    // not rounded, so 6.9 waits for the colour of second 6.
    return waitUntil([&] { return preview.hasFrame() && secondShown(preview.frame()) == int(seconds); });
}

class SeekPreviewTest : public ::testing::Test {
protected:
    SeekPreview preview{quickOptions()};

    void SetUp() override {
        preview.setSource(colourClip);
        preview.setDuration(colourClipSeconds);
    }
};

TEST_F(SeekPreviewTest, ShowsTheFrameOfTheHoveredSecond) {
    // Forwards and backwards, on and between keyframes (every fourth second).
    for (const double seconds : {0.2, 3.5, 6.9, 5.1, 4.0, 1.7}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(hoverAndWait(preview, seconds)) << secondShown(preview.frame());
        EXPECT_TRUE(preview.active());
        EXPECT_DOUBLE_EQ(preview.seconds(), seconds);
    }
    // The last hover was at 1.7 seconds, and the text cuts the fraction off instead of rounding up
    // to 0:02.
    EXPECT_EQ(preview.timeText(), QStringLiteral("0:01"));
    preview.leave();
    EXPECT_FALSE(preview.active());
}

TEST_F(SeekPreviewTest, TheNearestKeyframeShowsFirstThenTheFrameItself) {
    QList<int> shown;
    QObject::connect(&preview, &SeekPreview::frameChanged,
                     [&] { shown.append(secondShown(preview.frame())); });
    ASSERT_TRUE(hoverAndWait(preview, 2.5));
    // Keyframes start seconds 0 and 4.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.first() == 0 || shown.first() == 4) << shown.first();
    EXPECT_EQ(shown.last(), 2);
}

TEST_F(SeekPreviewTest, AHoveredBucketAgainIsServedFromTheCache) {
    ASSERT_TRUE(hoverAndWait(preview, 2.5));
    ASSERT_TRUE(hoverAndWait(preview, 6.5));
    // Both frames are in by now, so any later rise of this number means that a frame was decoded
    // again.
    const int taken = preview.frameSource()->framesTaken();
    preview.leave();

    // Another point of the same second: the frame is there at once.
    preview.hover(2.9 / colourClipSeconds);
    // 2.9 falls into the same one-second bucket as 2.5. The frame is checked without waiting, so
    // only the cache can supply it.
    EXPECT_EQ(secondShown(preview.frame()), 2);
    QTest::qWait(100);
    EXPECT_EQ(preview.frameSource()->framesTaken(), taken);
    EXPECT_EQ(preview.cachedFrames(), 2);
}

TEST_F(SeekPreviewTest, AnotherSourceOrDurationDropsTheFrames) {
    ASSERT_TRUE(hoverAndWait(preview, 1.5));
    preview.setSource(media + QStringLiteral("/h264_6s.mp4"));
    EXPECT_FALSE(preview.hasFrame());
    EXPECT_EQ(preview.cachedFrames(), 0);

    preview.setSource(colourClip);
    // Returning to the first clip brings no old frames back; this one has to be decoded anew.
    ASSERT_TRUE(hoverAndWait(preview, 1.5));
    preview.setDuration(16);
    EXPECT_EQ(preview.cachedFrames(), 0);
    EXPECT_FALSE(preview.hasFrame());
}

TEST_F(SeekPreviewTest, BucketsGrowWithLongVideos) {
    EXPECT_EQ(SeekPreview::bucketSeconds(8), 1);
    EXPECT_EQ(SeekPreview::bucketSeconds(200), 1);
    // A bucket is a two-hundredth of the duration but at least one second: 600 / 200 = 3 and 7200
    // / 200 = 36, while 8 / 200 is raised to 1.
    EXPECT_EQ(SeekPreview::bucketSeconds(600), 3);
    EXPECT_EQ(SeekPreview::bucketSeconds(7200), 36);
}

TEST(SeekPreview, AnOnlineVideoShowsOnlyTheTime) {
    SeekPreview preview;
    preview.setDuration(600);
    // No source is set, yet the time still works: half of 600 seconds is 300, shown as 5:00.
    preview.hover(0.5);
    EXPECT_TRUE(preview.active());
    EXPECT_EQ(preview.timeText(), QStringLiteral("5:00"));
    EXPECT_FALSE(preview.hasFrame());
    // No engine was even started.
    EXPECT_EQ(preview.frameSource(), nullptr);
}

TEST(SeekPreview, NothingShowsBeforeTheDurationIsKnown) {
    SeekPreview preview{quickOptions()};
    preview.setSource(colourClip);
    preview.hover(0.5);
    EXPECT_FALSE(preview.active());
    EXPECT_EQ(preview.frameSource(), nullptr);
}

TEST(SeekPreview, AFileWithoutPicturesGivesNoFrameAndIsNotOpenedAgain) {
    for (const char* name : {"damaged.mp4", "truncated.mp4", "audio_only.m4a", "missing.mp4"}) {
        SCOPED_TRACE(name);
        SeekPreview preview{quickOptions()};
        preview.setSource(media + u'/' + QLatin1StringView(name));
        preview.setDuration(6);
        preview.hover(0.1);
        const PreviewFrameSource* source = preview.frameSource();
        ASSERT_NE(source, nullptr);
        // A failure takes a place in the cache too. The count reaches 1 without a picture, which
        // is what keeps the file from being opened again for this bucket.
        ASSERT_TRUE(waitUntil([&] { return preview.cachedFrames() == 1; }));
        // The truncated file still has its first seconds.
        if (QLatin1StringView(name) != QLatin1StringView("truncated.mp4")) {
            EXPECT_FALSE(preview.hasFrame());
            EXPECT_FALSE(source->holdsFile());
        }
        EXPECT_TRUE(preview.active());
        EXPECT_EQ(preview.timeText(), QStringLiteral("0:00"));
    }
}

TEST(PreviewFrameSource, OnlyTheNewestWaitingRequestIsTaken) {
    PreviewFrameSource source{quickOptions()};
    QList<double> answered;
    QObject::connect(&source, &PreviewFrameSource::frameReady,
                     [&](const QString&, double seconds, const QImage& frame, bool) {
                         // Requests that were stopped or failed are answered with a null image and
                         // are not counted as answers here.
                         if (!frame.isNull())
                             answered.append(seconds);
                     });
    // A sweep over the timeline while the first frame is being taken.
    const QList<double> sweep{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
    // All seven requests are made without returning to the event loop, and each one replaces the
    // one still waiting.
    for (const double seconds : sweep)
        source.request(colourClip, seconds);
    ASSERT_TRUE(waitUntil([&] { return answered.contains(6.5); }));
    // Leaves time for a frame of the skipped requests to arrive, which the checks below would then
    // catch.
    QTest::qWait(200);
    // At most the one already begun (stopped or answered), then the newest.
    EXPECT_LE(source.framesTaken(), 2);
    EXPECT_EQ(answered.last(), 6.5);
    for (const double seconds : answered)
        EXPECT_TRUE(seconds == 0.5 || seconds == 6.5) << seconds;
}

TEST(PreviewFrameSource, FramesAreScaledDownAndTheFileIsLetGoWhenIdle) {
    PreviewFrameSource::Options options = quickOptions();
    options.maxSize = QSize(80, 80);
    options.idleTime = std::chrono::milliseconds(300);
    PreviewFrameSource source{options};
    QImage frame;
    QObject::connect(&source, &PreviewFrameSource::frameReady,
                     [&](const QString&, double, const QImage& image, bool exact) {
                         // The frame of a nearby keyframe arrives marked as not exact. Keeping it
                         // would end the wait early with the colour of second 0 or 4 instead of 2.
                         if (exact)
                             frame = image;
                     });
    source.request(colourClip, 2.5);
    ASSERT_TRUE(waitUntil([&] { return !frame.isNull(); }));
    // The frame is fitted into the 80 by 80 box with its 16:9 shape kept: 80 × 9 / 16 = 45.
    EXPECT_EQ(frame.size(), QSize(80, 45));
    EXPECT_EQ(secondShown(frame), 2);
    EXPECT_TRUE(source.holdsFile());
    EXPECT_TRUE(waitUntil([&] { return !source.holdsFile(); }, 3000));
}

} // namespace
