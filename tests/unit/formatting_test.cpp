/*
 * Checks the texts made for sizes, dates, counts, durations, drive names and icons by running
 * tables of inputs and expected results through the Formatting functions. Many rows sit on both
 * sides of a limit, so a shifted boundary or a change in rounding shows up as one failing row. The
 * time rules depend on the current moment, so the fixture freezes Clock before a formatter is
 * called and lifts the override after each test. The default locale and the environment are shared
 * by the whole process too, and the tests that need certain values set them before formatting.
 */
#include "models/formatting.h"
#include "support/clock.h"

#include <gtest/gtest.h>

namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// A time rule checked at a fixed "now"; `time` is given relative to it in seconds
// (positive = in the past) or as a wall-clock time.
struct TimeCase {
    QDateTime now;
    // An absolute time in either case: ago() has already turned a distance into one when the row
    // is built.
    QDateTime time;
    const char* expected;
};

// A negative distance gives a future time: ago(noon, -2 * kHour) is 14:00 on the same day.
QDateTime ago(const QDateTime& now, qint64 seconds) {
    return now.addSecs(-seconds);
}

class FormattingTest : public ::testing::Test {
protected:
    // Runs after a failed test as well, so a frozen time never reaches the next one.
    void TearDown() override { Clock::reset(); }

    // Takes a plain function pointer, so one loop serves every formatter with a single time
    // argument. A failing row doesn't stop the rows after it.
    void check(QString (*format)(const QDateTime&), const std::vector<TimeCase>& cases) {
        for (const TimeCase& c : cases) {
            // The override outlives this loop and the table, so the lambda must hold its own copy
            // and not a reference into the row.
            const QDateTime now = c.now;
            Clock::setOverride([now] { return now; });
            EXPECT_EQ(format(c.time), QString::fromUtf8(c.expected))
                << "now " << c.now.toString(Qt::ISODate).toStdString() << ", time "
                << c.time.toString(Qt::ISODate).toStdString();
        }
    }

    const QDateTime noon = local(2024, 5, 15, 12, 0);
};

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

} // namespace

TEST_F(FormattingTest, FormatBytes) {
    // The unit is chosen before rounding: one byte short of a megabyte is 1023.999 KB, which
    // prints as 1024.0 KB. TB is the largest unit, so 5 * 1024 TB stays 5120.0 TB. The LL suffix
    // keeps the large products out of 32-bit int, where they would overflow.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "0 B"},
        {0, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1024.0 KB"},
        {1024LL * 1024 * 1024 * 3 / 2, "1.5 GB"},
        {1024LL * 1024 * 1024 * 1024, "1.0 TB"},
        {5 * 1024LL * 1024 * 1024 * 1024 * 1024, "5120.0 TB"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Formatting::formatBytes(bytes), QString::fromLatin1(expected)) << bytes;
}

TEST_F(FormattingTest, FormatRelativeDate) {
    // "Yesterday" goes by elapsed time, from 24 up to 48 hours, not by the calendar: 48 hours less
    // a second before noon on the 15th is 12:00:01 on the 13th, and still counts.
    check(Formatting::formatRelativeDate, {
                                              {noon, ago(noon, 59), "just now"},
                                              {noon, ago(noon, -2 * kHour), "just now"}, // in the future
                                              {noon, ago(noon, kMinute), "1 min ago"},
                                              {noon, ago(noon, kHour - 1), "59 min ago"},
                                              {noon, ago(noon, kHour), "1 hour ago"},
                                              {noon, ago(noon, 23 * kHour), "23 hours ago"},
                                              {noon, ago(noon, kDay), "Yesterday"},
                                              {noon, ago(noon, 48 * kHour - 1), "Yesterday"},
                                              {noon, ago(noon, 48 * kHour), "5/13/2024"},
                                              {noon, local(2023, 1, 2, 9, 0), "1/2/2023"},
                                          });
}

TEST_F(FormattingTest, FormatScanTimestamp) {
    // "Today" needs the same calendar day, however recent the time is: at 00:10, a scan at 23:50
    // is only 20 minutes old but gets the relative wording instead.
    check(Formatting::formatScanTimestamp,
          {
              {noon, local(2024, 5, 15, 0, 5), "Today at 12:05 AM"},
              {local(2024, 5, 15, 13, 0), local(2024, 5, 15, 12, 30), "Today at 12:30 PM"},
              {noon, local(2024, 5, 15, 9, 7), "Today at 9:07 AM"},
              {local(2024, 5, 15, 0, 10), local(2024, 5, 14, 23, 50), "20 min ago"},
              {noon, local(2024, 5, 14, 13, 0), "23 hours ago"},
              {noon, local(2024, 5, 10, 13, 0), "5/10/2024"},
          });
}

TEST_F(FormattingTest, FormatLastModified) {
    // Two hours before this is 23:00 on the 14th. Hours are shown only within the same calendar
    // day, so the whole days elapsed are counted instead, which is 0 here.
    const QDateTime oneAm = local(2024, 5, 15, 1, 0);
    check(Formatting::formatLastModified,
          {
              {noon, ago(noon, 0), "0m ago"},
              {noon, ago(noon, -kHour), "0m ago"}, // in the future
              {noon, ago(noon, 59 * kMinute), "59m ago"},
              {noon, ago(noon, 3 * kHour), "3h ago"},
              {oneAm, ago(oneAm, 2 * kHour), "0d ago"}, // previous calendar day
              {noon, ago(noon, 30 * kHour), "Yesterday"},
              {noon, ago(noon, 6 * kDay), "6d ago"},
              {noon, ago(noon, 7 * kDay), "05/08/2024"},
          });
}

TEST_F(FormattingTest, CountsAbbreviateAtAThousandAndAMillion) {
    // As with bytes, the unit comes before the rounding: 999999 is still below a million, so
    // 999.999 thousand prints as 1000.0K.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"},          {999, "999"},      {1000, "1.0K"},    {1500, "1.5K"}, {999999, "1000.0K"},
        {1000000, "1.0M"}, {1000001, "1.0M"}, {2500000, "2.5M"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(Formatting::formatCount(count), text) << count;
}

TEST_F(FormattingTest, ClockShowsHoursFromAnHourOn) {
    // Minutes are padded only behind an hour: 245 seconds give 4:05, while 3725 give 1:02:05. A
    // negative duration counts as zero.
    const std::pair<qint64, const char*> durations[] = {
        {0, "0:00"},       {59, "0:59"},      {245, "4:05"},       {600, "10:00"},
        {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(Formatting::formatClock(seconds), text) << seconds;
}

// The user's locale writes the numbers, dates and times; a system without one
// (C, POSIX) gets the program's own English (United States).
TEST_F(FormattingTest, NumbersDatesAndTimesFollowTheLocale) {
    struct Case {
        const char* locale;
        const char* bytes;   // 1536
        const char* factor;  // 1.25
        const char* percent; // 80
        const char* added;   // 2024-05-08
        // The same day as `added`, but with day and month padded to two digits.
        const char* modified;
        const char* today; // 13:05 today
    };
    const Case cases[] = {
        {"C", "1.5 KB", "1.25x", "80%", "5/8/2024", "05/08/2024", "Today at 1:05 PM"},
        {"en_US", "1.5 KB", "1.25x", "80%", "5/8/2024", "05/08/2024", "Today at 1:05 PM"},
        {"de_DE", "1,5 KB", "1,25x", "80%", "08.05.2024", "08.05.2024", "Today at 13:05"},
        {"fr_FR", "1,5 KB", "1,25x", "80%", "08/05/2024", "08/05/2024", "Today at 13:05"},
    };
    // 14:00 on the 15th: 13:05 is then earlier today, and 9:00 on the 8th is over seven days back,
    // so formatLastModified writes a date.
    Clock::setOverride([this] { return noon.addSecs(3600 * 2); });
    for (const Case& c : cases) {
        // Must come before the calls below, which take no locale and so follow the default one.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(Formatting::formatBytes(1536), c.bytes) << c.locale;
        EXPECT_EQ(Formatting::formatFactor(1.25), c.factor) << c.locale;
        EXPECT_EQ(Formatting::formatPercent(80), c.percent) << c.locale;
        EXPECT_EQ(Formatting::formatAddedDate(local(2024, 5, 8, 9, 0)), c.added) << c.locale;
        EXPECT_EQ(Formatting::formatLastModified(local(2024, 5, 8, 9, 0)), c.modified) << c.locale;
        EXPECT_EQ(Formatting::formatScanTimestamp(local(2024, 5, 15, 13, 5)), c.today) << c.locale;
        // Counts stay ungrouped, as a sentence around them expects.
        EXPECT_EQ(Formatting::formatNumber(12345), "12345") << c.locale;
    }
    // The default is process-wide and TearDown leaves it alone. The checks above are all EXPECT,
    // so a mismatch still gets here.
    QLocale::setDefault(QLocale::system());
}

TEST_F(FormattingTest, FormatAddedDateIsUnpadded) {
    // The times lie at the very end and start of a day, so a shift by even a minute could change
    // the date.
    EXPECT_EQ(Formatting::formatAddedDate(local(2024, 1, 5, 23, 59)), "1/5/2024");
    EXPECT_EQ(Formatting::formatAddedDate(local(2024, 12, 25, 0, 0)), "12/25/2024");
}

TEST_F(FormattingTest, ExtractDriveLetter) {
    // The /media rule compares the first folder with the login name, so the name is fixed before
    // any path is tried.
    qputenv("USER", "tester");
    // Under /run/media the user's folder is skipped whoever it belongs to, so bob's stick is found
    // although the login is tester; a path that ends at that folder names no volume.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"c:\\Videos\\a.mp4", "C:"},
        {"D:", "D:"},
        {"/Volumes/USB/movies/a.mp4", "USB"},
        {"/Volumes/", ""},
        {"/mnt/data/a.mp4", "data"},
        {"/mnt/", ""},
        {"/media/disk/a.mp4", "disk"},
        {"/media/tester/Stick/a.mp4", "Stick"}, // the login's removable media
        {"/media/other/Stick/a.mp4", "other"},  // not the login: the plain rule
        {"/run/media/bob/Stick/a.mp4", "Stick"},
        {"/run/media/bob", std::nullopt},
        {"/mnt", std::nullopt},
        {"/home/tester/Videos/a.mp4", std::nullopt},
        {"videos/a.mp4", std::nullopt},
        {"a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Formatting::extractDriveLetter(QString::fromLatin1(path)), expected) << path;
}

TEST_F(FormattingTest, IconForVideoExtension) {
    // Case is ignored, and a name that is nothing but an extension still counts as having one. A
    // missing name, no extension and an unlisted one such as mkv share the general icon.
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "video_file"}, {"a.mp4", "movie"},      {"A.M4V", "movie"},   {"clip.WEBM", "stream"},
        {"noext", "video_file"},      {"x.mkv", "video_file"}, {"x.", "video_file"}, {".webm", "stream"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Formatting::iconForVideoExtension(name), QString::fromLatin1(expected))
            << name.value_or("none").toStdString();
}
