/*
 * Tests the check that keeps subtitle files from freezing the player, and the search for subtitles
 * lying beside a video. Two small builders make SubRip and ASS text of any length, which goes to
 * checkContent directly or through a file to check. A verdict carries a message exactly when the
 * file is refused. The file tests work in temporary folders that are removed afterwards.
 */
#include "services/subtitles/subtitle_file_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// In sequence, event i runs from 2i to 2i + 1.5 seconds: i = 31 gives 00:01:02,000 -->
// 00:01:03,500. Overlapping events all run from 0 to 59.5 seconds. The hour stays 00, so from
// event 1800 on the times start over and at most two of the 2000 events used below coincide.
QByteArray srt(int events, bool overlapping) {
    QByteArray text;
    for (int i = 0; i < events; ++i) {
        const int from = overlapping ? 0 : i * 2;
        // One arg call replaces both places of %1, so start and end share the minute. The start
        // second is even, at most 58, so adding 1 never reaches 60.
        text += QByteArray::number(i + 1) + "\n" +
                QStringLiteral("00:%1:%2,000 --> 00:%1:%3,500\n")
                    .arg(from / 60 % 60, 2, 10, QChar('0'))
                    .arg(from % 60, 2, 10, QChar('0'))
                    .arg(overlapping ? 59 : from % 60 + 1, 2, 10, QChar('0'))
                    .toLatin1() +
                "Line\n\n";
    }
    return text;
}

// Every event lasts from one second to one hour, so the overlap equals the number of events.
QByteArray ass(int events) {
    QByteArray text =
        "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n";
    for (int i = 0; i < events; ++i)
        text += "Dialogue: 0,0:00:01.00,1:00:00.00,Default,,0,0,0,,Karaoke\n";
    return text;
}

TEST(SubtitleFileCheck, RefusesWhatWouldStallTheEngine) {
    const QByteArray sequence = srt(2000, false);
    // The limit itself is accepted and one more is refused. The 100,001 short events also share
    // one moment, so their message shows that the total is reported ahead of the overlap. Bytes
    // that form no event are accepted.
    const struct {
        const char* name;
        QByteArray content;
        bool accepted;
        QString message;
    } cases[] = {
        {"events in sequence", sequence, true, ""},
        {"a few overlapping", srt(SubtitleFileCheck::kMaxOverlap, true), true, ""},
        {"SubRip all at once", srt(SubtitleFileCheck::kMaxOverlap + 1, true), false,
         "Subtitle not loaded: it shows 201 lines at the same moment (at most 200 can be drawn without "
         "freezing the player)."},
        {"ASS all at once", ass(5000), false,
         "Subtitle not loaded: it shows 5,000 lines at the same moment (at most 200 can be drawn without "
         "freezing the player)."},
        {"WebVTT all at once",
         "WEBVTT\n\n" + QByteArray("00:01.000 --> 10:00.000 align:start\nx\n\n").repeated(300), false, ""},
        {"MicroDVD all at once", QByteArray("{0}{90000}x\n").repeated(300), false, ""},
        {"too many events", QByteArray("0:00:01.000,0:00:01.001\nx\n").repeated(100'001), false,
         "Subtitle not loaded: it has more than 100,000 lines to show."},
        {"not subtitles at all",
         QByteArray(
             "\xff\xfe garbage --> 1:2\n{x}{y}\nDialogue: ,,\n99999:99999:99999:99999:99999 --> 1:2\n"),
         true, ""},
    };
    for (const auto& c : cases) {
        const SubtitleFileCheck::Verdict verdict = SubtitleFileCheck::checkContent(c.content);
        EXPECT_EQ(verdict.accepted, c.accepted) << c.name;
        // An empty expected message on a refused row means its wording is not checked; the last
        // expectation still requires one.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(verdict.message, c.message) << c.name;
        }
        EXPECT_EQ(verdict.message.isEmpty(), verdict.accepted) << c.name;
    }
}

TEST(SubtitleFileCheck, RefusesFilesTooLargeOrNotRegularWithoutReadingThem) {
    QTemporaryDir dir;
    const QString big = dir.filePath("big.srt");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(SubtitleFileCheck::kMaxBytes + 1)); // sparse: nothing is written
    file.close();
    EXPECT_EQ(SubtitleFileCheck::check(big).message, "Subtitle not loaded: the file is larger than 16 MiB.");

    const QString fifo = dir.filePath("pipe.srt");
    // Opening a pipe for reading blocks until a writer appears, so a check that opened it before
    // looking at its kind would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(SubtitleFileCheck::check(fifo).message, "Subtitle not loaded: it is not a regular file.");
    EXPECT_EQ(SubtitleFileCheck::check(dir.path()).message, "Subtitle not loaded: it is not a regular file.");
    EXPECT_FALSE(SubtitleFileCheck::check(dir.filePath("missing.srt")).accepted);

    const QString fine = dir.filePath("fine.srt");
    QFile small(fine);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(srt(10, false));
    // Closing flushes the text to disk before the check reads it.
    small.close();
    EXPECT_TRUE(SubtitleFileCheck::check(fine).accepted);
}

TEST(SubtitleFileCheck, FindsTheSubtitlesNamedLikeTheVideo) {
    QTemporaryDir dir;
    // The brackets would act as a wildcard if the video's name were used as a pattern, and "Movie
    // 1.srt" would match. One tag such as "en" may stand before the extension, two may not, and
    // the extension's letter case does not matter.
    for (const char* name : {"Movie [1].mkv", "Movie [1].srt", "Movie [1].en.ASS", "Movie [1].en.forced.srt",
                             "Movie [1].nfo", "Movie [1]x.srt", "Movie 1.srt", "Other.srt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder with a fitting name must not be offered as a subtitle.
    QDir(dir.path()).mkdir("Movie [1].vtt");
    EXPECT_EQ(SubtitleFileCheck::sameNameSubtitles(dir.filePath("Movie [1].mkv")),
              (QStringList{dir.filePath("Movie [1].en.ASS"), dir.filePath("Movie [1].srt")}));
}

} // namespace
