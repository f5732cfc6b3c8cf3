/*
 * Checks how stored times and database rows are read, written and copied. Raw column maps go
 * through each row type's fromMap, and toMap or copyWith results are compared with expected
 * values, while the IsoTime tests go straight to text and zone conversion. The tests share a
 * process-wide time zone of +05:30, so a test that switches zones has to put it back before it
 * ends. Many checks compare QDateTime values, which are equal when they name the same instant, so
 * wall-clock readings are checked separately.
 */
#include "database/db_models.h"
#include "models/iso_time.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <time.h>

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Local time is +05:30 here, so a time read in the wrong zone shows.
class DbModelsTest : public ::testing::Test {
protected:
    // Set once for the whole suite; tzset makes the C library pick up the changed TZ, which local
    // time conversions depend on.
    static void SetUpTestSuite() {
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }
    // TZ is removed, not put back to an earlier value, so later suites in this process run with
    // the system's default zone.
    static void TearDownTestSuite() {
        qunsetenv("TZ");
        tzset();
    }
};

// A valid row built afresh on each call, so a test can spoil one column without touching the
// others. Integers are given as qint64 because the readers check the stored type.
SqlRow videoMap() {
    return {{"id", qint64(7)},
            {"source_key", "/v/a.mp4"},
            {"video_type", "LOCAL"},
            {"title", "a"},
            {"file_path", "/v/a.mp4"},
            {"duration_seconds", qint64(90)},
            {"created_at", "2024-05-01 10:20:30"}};
}

} // namespace

// Offsets are subtracted to reach UTC: 12:20:30+02:00 becomes 10:20:30. Digits past the
// millisecond are cut, not rounded, so .9999999 stays at 999 ms within the same second.
TEST_F(DbModelsTest, LenientTimeReader) {
    const struct {
        const char* text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2024-05-01 10:20:30", utc(2024, 5, 1, 10, 20, 30)}, // column default: UTC without a zone
        {"2024-05-01T10:20:30.123Z", utc(2024, 5, 1, 10, 20, 30, 123)},
        {"2024-05-01T10:20:30.123456Z", utc(2024, 5, 1, 10, 20, 30, 123)},
        {"2024-05-01T10:20:30,5z", utc(2024, 5, 1, 10, 20, 30, 500)},
        {"2024-05-01T12:20:30+02:00", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01T05:20:30-0500", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01 10:20:30 Z", utc(2024, 5, 1, 10, 20, 30)},
        {"20240501T102030", utc(2024, 5, 1, 10, 20, 30)},
        {"2024-05-01T10", utc(2024, 5, 1, 10, 0, 0)},
        {"2024-05-01", utc(2024, 5, 1, 0, 0, 0)},
        {"20240501", utc(2024, 5, 1, 0, 0, 0)},
        {"202405-01", utc(2024, 5, 1, 0, 0, 0)},
        {"+002024-05-01T10:20:30+05", utc(2024, 5, 1, 5, 20, 30)},
        {"2024-05-01T10:20:30.9999999", utc(2024, 5, 1, 10, 20, 30, 999)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-13-01 10:20:30", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-05-01 25:00:00", std::nullopt},
        {"2024-05-01T10:20:30+24:00", std::nullopt},
        {"2024-05-01T10:20:30Zjunk", std::nullopt},
        {"2024-05-01 10:20:30 ", std::nullopt},
        {"2024-05-01T10:20:30.", std::nullopt},
        {"2024-05-01T10:2", std::nullopt},
        {"2024-05-01T", std::nullopt},
        {"2024-5-1", std::nullopt},
        {" 2024-05-01", std::nullopt},
        {"２０２４-05-01", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = IsoTime::parse(QString::fromLatin1(c.text));
        // An assertion, so that both optionals are known to hold a value before they are
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected)
                << c.text << " gave " << parsed->toString(Qt::ISODateWithMs).toStdString();
        }
    }
}

TEST_F(DbModelsTest, UtcWriterConvertsLocalTimesAndRoundTrips) {
    EXPECT_EQ(IsoTime::toUtcText(utc(2024, 5, 1, 10, 20, 30, 123)), "2024-05-01T10:20:30.123Z");
    // 15:50:30.007 at +05:30 is 10:20:30.007 in UTC; the 7 ms also show that the fraction is
    // padded to three digits.
    const QDateTime local(QDate(2024, 5, 1), QTime(15, 50, 30, 7), Qt::LocalTime);
    EXPECT_EQ(IsoTime::toUtcText(local), "2024-05-01T10:20:30.007Z");
    EXPECT_EQ(IsoTime::parse(IsoTime::toUtcText(local)), local);
}

TEST_F(DbModelsTest, LocalConversionGivesTheLocalWallClockAtEachInstant) {
    const QDateTime noon = utc(2024, 5, 1, 12, 0, 0);
    EXPECT_EQ(IsoTime::toLocal(noon), noon);
    // The equality above holds in whatever zone the result is expressed; only the clock reading,
    // 12:00 plus 5:30, proves the conversion.
    EXPECT_EQ(IsoTime::toLocal(noon).time(), QTime(17, 30));

    // Summer and winter time around a change of offset.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Berlin's clock jumps from 01:59:59 to 03:00:00 between the first two instants. The two
    // October ones both read 02:30, first at +02:00 and then at +01:00, so the offset must come
    // from the instant and not from the wall clock. The 1960 time lies before the Unix epoch.
    const QDateTime times[] = {utc(2024, 3, 31, 0, 59, 59), utc(2024, 3, 31, 1, 0, 0),
                               utc(2024, 10, 27, 0, 30, 0), utc(2024, 10, 27, 1, 30, 0),
                               utc(1960, 1, 1, 0, 0, 0)};
    for (const QDateTime& time : times) {
        const QDateTime local = IsoTime::toLocal(time);
        EXPECT_EQ(local, time);
        EXPECT_EQ(local.date(), time.toLocalTime().date()) << time.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(local.time(), time.toLocalTime().time()) << time.toString(Qt::ISODate).toStdString();
    }
    // The remaining tests count on +05:30. The loop uses EXPECT, which does not leave the test on
    // a mismatch, so this is still reached.
    qputenv("TZ", "Asia/Kolkata");
    tzset();
}

TEST_F(DbModelsTest, ColumnDefaultTimeIsUtcAndShowsAsLocalWallClock) {
    const VideoRow row = VideoRow::fromMap(videoMap());
    ASSERT_TRUE(row.createdAt);
    EXPECT_EQ(*row.createdAt, utc(2024, 5, 1, 10, 20, 30));
    // 10:20:30 plus 5:30. Had the zoneless text been taken as local time, this would read 10:20:30
    // again.
    EXPECT_EQ(row.createdAt->toLocalTime().time(), QTime(15, 50, 30));
}

TEST_F(DbModelsTest, VideoRowRoundTripLeavesAbsentFieldsOut) {
    VideoRow row = VideoRow::fromMap(videoMap());
    EXPECT_FALSE(row.isNetwork());
    row.durationSeconds.reset();
    const SqlRow map = row.toMap();
    // An empty optional leaves its key out of the map altogether, where the playback preferences
    // row writes a null.
    EXPECT_FALSE(map.contains("duration_seconds"));
    EXPECT_FALSE(map.contains("source_url"));
    // The time is rewritten in the ISO form with milliseconds and Z, not in the column default's
    // form it was read from.
    EXPECT_EQ(map.value("created_at"), "2024-05-01T10:20:30.000Z");
    EXPECT_EQ(map.value("id"), qint64(7));

    const VideoRow copy = row.copyWith(9);
    EXPECT_EQ(copy.id, 9);
    EXPECT_EQ(copy.filePath, row.filePath);
    // Without an argument the copy keeps the id.
    EXPECT_EQ(row.copyWith().id, 7);
}

TEST_F(DbModelsTest, WrongTypesFailTheWholeRead) {
    const struct {
        const char* key;
        QVariant value;
    } cases[] = {
        {"duration_seconds", "12"},            // text in an integer column
        {"id", 7.0},                           // real in an integer column
        {"title", qint64(5)},                  // integer in a text column
        {"source_key", QVariant()},            // required value missing
        {"created_at", qint64(1714558830)},    // a time must be text
        {"file_size", QByteArray("\x01\x02")}, // blob
    };
    for (const auto& c : cases) {
        // Each case starts from a valid row and replaces or adds a single column, so a throw can
        // be put down to that column.
        SqlRow map = videoMap();
        map.insert(c.key, c.value);
        EXPECT_THROW(VideoRow::fromMap(map), RowTypeError) << c.key;
    }
    // Text is refused for progress even when it spells a number, though an integer is accepted
    // there.
    EXPECT_THROW(ContinueWatchingRow::fromMap({{"video_id", qint64(1)}, {"progress", "50"}}), RowTypeError);
    EXPECT_THROW(
        PlaylistVideoRow::fromMap({{"playlist_id", qint64(1)}, {"youtube_video_id", "x"}, {"title", "t"}}),
        RowTypeError); // position is required
}

TEST_F(DbModelsTest, PlaylistRowDefaultsAndCopyWith) {
    const SqlRow base{
        {"id", qint64(3)}, {"youtube_playlist_id", "PL1"}, {"title", "t"}, {"source_type", QVariant()}};
    // A null source type reads as YOUTUBE, and the default is then written out by toMap as a real
    // value.
    const PlaylistRow youtube = PlaylistRow::fromMap(base);
    EXPECT_EQ(youtube.sourceType, "YOUTUBE");
    EXPECT_FALSE(youtube.isLocal());
    SqlRow local = base;
    local.insert("source_type", "LOCAL");
    EXPECT_TRUE(PlaylistRow::fromMap(local).isLocal());
    EXPECT_EQ(youtube.toMap().value("source_type"), "YOUTUBE");

    const PlaylistRow changed = youtube.copyWith({.thumbnail = "t.jpg"});
    EXPECT_EQ(changed.thumbnail, "t.jpg");
    EXPECT_EQ(changed.id, 3);
    // Fields not named in the change keep their value, so the thumbnail from the first copy
    // survives a second copy that sets only the total.
    EXPECT_EQ(changed.copyWith({.totalVideos = 4}).thumbnail, "t.jpg");
}

TEST_F(DbModelsTest, ContinueWatchingDefaultsAndNumbers) {
    // A null position and a missing duration both read as 0, while a missing last-watched time
    // stays empty. The integer 40 is widened to a double and is written back as one.
    const auto row = ContinueWatchingRow::fromMap(
        {{"video_id", qint64(2)}, {"position_seconds", QVariant()}, {"progress", qint64(40)}});
    EXPECT_EQ(row.positionSeconds, 0);
    EXPECT_EQ(row.durationSeconds, 0);
    EXPECT_DOUBLE_EQ(row.progress, 40.0);
    EXPECT_FALSE(row.lastWatched);
    const SqlRow map = row.toMap();
    EXPECT_EQ(map.value("progress").typeId(), QMetaType::Double);
    EXPECT_FALSE(map.contains("last_watched"));
}

TEST_F(DbModelsTest, PlaybackPrefsWriteEveryKeyNullIncluded) {
    const PlaybackPrefsRow row{.videoId = 4, .subtitleFile = "/s.srt", .subtitleOffsetMs = -250};
    const SqlRow map = row.toMap();
    // The list comparison depends on order, so the expected keys are in alphabetical order.
    EXPECT_EQ(map.keys(), QStringList({"audio_track_id", "subtitle_file", "subtitle_offset_ms",
                                       "subtitle_settings", "video_id"}));
    // An absent key would give an invalid value too; the key list above is what shows that this
    // one is present and null.
    EXPECT_FALSE(map.value("audio_track_id").isValid());
    const PlaybackPrefsRow back = PlaybackPrefsRow::fromMap(map);
    EXPECT_EQ(back.subtitleFile, "/s.srt");
    EXPECT_EQ(back.subtitleOffsetMs, -250);
    EXPECT_FALSE(back.audioTrackId);
    // A position that was never set is written as 0. Comparing whole maps also catches any extra
    // key.
    EXPECT_EQ(PlaylistProgressRow{.playlistId = 5}.toMap(),
              SqlRow({{"playlist_id", qint64(5)}, {"playback_position", qint64(0)}}));
}
