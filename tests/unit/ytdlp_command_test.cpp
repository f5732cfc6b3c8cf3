/*
 * Checks the steps around a yt-dlp run without starting the tool: choosing the format and program
 * path, then turning its output into stream addresses, metadata or an error message. Output is
 * given as literal text and exit codes, so each parsing rule can be seen in its input. The
 * addresses found this way form a YtDlpResult, which the expiry tests use to decide whether stored
 * streams can still be played. The last test fixes the text form in which times are stored.
 */
#include "services/online/stream_expiry.h"
#include "services/online/ytdlp_command.h"
#include "services/online/ytdlp_service.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Hours appear only from 3600 seconds on, and the parts after the first are padded to two digits:
// 3725 is 1 hour, 2 minutes and 5 seconds, so 1:02:05. Zero and negative durations have no label,
// the same as a missing one.
TEST(YtDlpMetadata, DurationLabel) {
    const std::pair<std::optional<int>, std::optional<QString>> cases[] = {
        {59, "0:59"},        {754, "12:34"},    {3600, "1:00:00"},  {3725, "1:02:05"},
        {36000, "10:00:00"}, {0, std::nullopt}, {-5, std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& [seconds, label] : cases) {
        YtDlpMetadata metadata;
        metadata.durationSeconds = seconds;
        EXPECT_EQ(metadata.durationLabel(), label) << seconds.value_or(-999);
    }
}

// Zero and negative heights both mean that no fixed quality is chosen.
TEST(YtDlpService, QualityLabel) {
    EXPECT_EQ(YtDlpService::qualityLabel(0), "Auto");
    EXPECT_EQ(YtDlpService::qualityLabel(-1), "Auto");
    EXPECT_EQ(YtDlpService::qualityLabel(1080), "1080p");
}

TEST(YtDlpService, DeriveYoutubeThumb) {
    EXPECT_EQ(YtDlpService::deriveYoutubeThumb("https://youtu.be/abc123"),
              "https://i.ytimg.com/vi/abc123/hqdefault.jpg");
    EXPECT_EQ(YtDlpService::deriveYoutubeThumb("https://vimeo.com/1"), std::nullopt);
}

// yt-dlp tries the alternatives between slashes from left to right. The capped ones come first,
// from mp4 with avc1 down to whatever fits the height. The uncapped ones at the end let a video
// play even if it has no format of 720 or below.
TEST(YtDlpCommand, FormatForHeightCapsEveryChoiceThenFallsBackUncapped) {
    EXPECT_EQ(YtDlpCommand::formatForHeight(720),
              "bestvideo[ext=mp4][vcodec^=avc1][height<=720]+bestaudio[ext=m4a]/"
              "bestvideo[vcodec^=avc1][height<=720]+bestaudio[ext=m4a]/"
              "bestvideo[height<=720]+bestaudio[ext=m4a]/bestvideo[height<=720]+bestaudio/best[height<=720]/"
              "bestvideo[ext=mp4][vcodec^=avc1]+bestaudio[ext=m4a]/bestvideo+bestaudio/best");
}

// An empty file is enough to be chosen, as neither its content nor an executable permission is set
// here. When nothing suitable lies in the folder, the result is the bare name yt-dlp without a
// path.
TEST(YtDlpCommand, ToolBesideTheExecutableComesFirst) {
    QTemporaryDir dir;
    EXPECT_EQ(YtDlpCommand::toolPathIn(dir.path()), "yt-dlp");
    QFile tool(dir.filePath("yt-dlp"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    EXPECT_EQ(YtDlpCommand::toolPathIn(dir.path()), dir.filePath("yt-dlp"));
    // A folder of that name is not the tool.
    QTemporaryDir other;
    QDir(other.path()).mkdir("yt-dlp");
    EXPECT_EQ(YtDlpCommand::toolPathIn(other.path()), "yt-dlp");
}

// The last ERROR line wins, without its prefix, and text after it is left out. With no such line
// the trimmed output itself is the message, and when that is blank the message is built from the
// exit code.
TEST(YtDlpCommand, FailureMessage) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"WARNING: slow\nERROR: [youtube] x: Private video\nsee --help\n", 1, "[youtube] x: Private video"},
        {"WARNING: a\nERROR: Private video\nmore text", 1, "Private video"},
        {"ERROR: first\nERROR: second", 1, "second"},
        {"  \n", 2, "yt-dlp failed (code 2)"},
        {"", -1, "yt-dlp failed (code -1)"},
        {"  something broke\n", 3, "something broke"},
    };
    for (const auto& [stderrText, code, message] : cases)
        EXPECT_EQ(YtDlpCommand::failureMessage(stderrText, code), QString::fromUtf8(message)) << stderrText;
}

TEST(YtDlpCommand, ReadStreams) {
    const auto read = [](const char* out) { return YtDlpCommand::readStreams(ToolOutput{0, out, {}}); };
    // Lines are trimmed and those that are not addresses are skipped. The first address is the
    // video, the second the audio, and further ones are ignored.
    EXPECT_EQ(read("WARNING: x\n  https://v.example/1  \n"),
              (YtDlpResult{"https://v.example/1", std::nullopt}));
    EXPECT_EQ(read("https://v/1\r\nhttps://a/2\nhttps://ignored/3\n"),
              (YtDlpResult{"https://v/1", "https://a/2"}));
    // Bytes that are not valid UTF-8 spoil only their own line; the address after them is still
    // read, with its two bytes c3 a9 decoded as é.
    EXPECT_EQ(read("\xff\xfe garbage\nhttps://v/\xc3\xa9"), (YtDlpResult{"https://v/\u00e9", std::nullopt}));

    // The exception is caught by hand because its texts are checked too, which EXPECT_THROW alone
    // cannot do.
    try {
        read("no urls here\n");
        FAIL() << "expected YtDlpException";
    } catch (const YtDlpException& e) {
        EXPECT_EQ(e.message(), "No playable URL found for this format.");
        EXPECT_EQ(e.toString(), "YtDlpException: No playable URL found for this format.");
    }
    // A failed run is judged by its exit code, whatever it printed.
    EXPECT_THROW(YtDlpCommand::readStreams(ToolOutput{1, "https://v/1\n", "ERROR: gone"}), YtDlpException);
}

TEST(YtDlpCommand, ReadInfoJsonTextFieldsAndDuration) {
    const QString fallback = "https://i.ytimg.com/vi/abc/hqdefault.jpg";
    // The text NA counts as no title, and the missing thumbnail is replaced by the fallback. The
    // duration is cut to whole seconds, not rounded: 212.7 becomes 212, which is 3 * 60 + 32 and
    // so reads 3:32.
    auto info = YtDlpCommand::readInfoJson(R"({"title": "NA", "duration": 212.7})", fallback);
    EXPECT_EQ(info.metadata.title, std::nullopt);
    EXPECT_EQ(info.metadata.thumbnailUrl, fallback);
    EXPECT_EQ(info.metadata.durationSeconds, 212);
    EXPECT_EQ(info.metadata.durationLabel(), "3:32");
    EXPECT_EQ(info.videoUrl, std::nullopt);

    // Values are trimmed before they are judged, so " null " counts as missing, and with no
    // fallback the thumbnail stays empty. A duration given as text is accepted when it is a whole
    // number.
    info = YtDlpCommand::readInfoJson(
        R"({"title": "  Clip  ", "thumbnail": " null ", "duration": "95", "url": "https://v/1"})",
        std::nullopt);
    EXPECT_EQ(info.metadata.title, "Clip");
    EXPECT_EQ(info.metadata.thumbnailUrl, std::nullopt);
    EXPECT_EQ(info.metadata.durationSeconds, 95);
    EXPECT_EQ(info.videoUrl, "https://v/1");

    // Numbers and other values read through their text form; odd durations are none.
    info = YtDlpCommand::readInfoJson(R"({"title": 42, "duration": "1.5"})", std::nullopt);
    EXPECT_EQ(info.metadata.title, "42");
    EXPECT_EQ(info.metadata.durationSeconds, std::nullopt);
    // 1e300 is a valid JSON number but far beyond the range of int, so it has to be rejected
    // before any conversion.
    info = YtDlpCommand::readInfoJson(R"({"title": "", "duration": 1e300})", std::nullopt);
    EXPECT_EQ(info.metadata.title, std::nullopt);
    EXPECT_EQ(info.metadata.durationSeconds, std::nullopt);
}

TEST(YtDlpCommand, ReadInfoJsonSplitsRequestedFormats) {
    const auto info = YtDlpCommand::readInfoJson(R"({
        "url": "https://top/level",
        "requested_formats": [
            "not an object",
            {"url": "NA", "vcodec": "avc1"},
            {"url": "https://audio/1", "vcodec": "none", "acodec": "mp4a"},
            {"url": "https://video/1", "vcodec": "avc1", "acodec": "none"},
            {"url": "https://audio/2", "vcodec": "none"},
            {"url": "https://video/2"}
        ]})",
                                                 std::nullopt);
    // Entries that are not objects or whose url is NA are passed over. After that the first match
    // of each kind is kept, so video/2 and audio/2 do not replace the earlier ones, and the
    // top-level url is not used once a video was found.
    EXPECT_EQ(info.videoUrl, "https://video/1");
    EXPECT_EQ(info.audioUrl, "https://audio/1");

    // Only audio listed: the video comes from the top-level "url".
    const auto audioOnly = YtDlpCommand::readInfoJson(
        R"({"url": "https://top", "requested_formats": [{"url": "https://a", "vcodec": "none", "acodec": ""}]})",
        std::nullopt);
    EXPECT_EQ(audioOnly.videoUrl, "https://top");
    // The empty acodec does not matter here; the entry still counts as audio with vcodec set to
    // none.
    EXPECT_EQ(audioOnly.audioUrl, "https://a");
}

// The output must be exactly one JSON object: arrays, bare strings, cut-off text and even a valid
// object followed by more text all throw.
TEST(YtDlpCommand, ReadInfoJsonRejectsWhatIsNotOneObject) {
    for (const char* out : {"", "{\"title\": ", "[1, 2]", "\"text\"", "{} trailing", "\xff\xfe"})
        EXPECT_THROW(YtDlpCommand::readInfoJson(out, std::nullopt), std::runtime_error) << out;
}

TEST(StreamExpiry, EarlierOfVideoAndAudioWithSafetyMargin) {
    // The video's expiry (after "=") is later than the audio's (after "/").
    const YtDlpResult result{"https://v.example/videoplayback?expire=2000000000&x=1",
                             "https://a.example/videoplayback/expire/1900000000/sig"};
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(1900000000);
    EXPECT_EQ(StreamExpiry::of(result), expiry);
    // The margin is 300 seconds and its edge is already stale: 301 seconds before expiry is fresh,
    // 300 is not.
    EXPECT_TRUE(StreamExpiry::isFresh(result, expiry.addSecs(-301)));
    EXPECT_FALSE(StreamExpiry::isFresh(result, expiry.addSecs(-300)));

    EXPECT_EQ(StreamExpiry::of({"https://v/1?Expire=5", std::nullopt}), std::nullopt); // case-sensitive
    // The twenty-digit number does not fit in 64 bits, so it counts as no expiry instead of
    // wrapping to a wrong date.
    EXPECT_EQ(StreamExpiry::of({"https://v/1?expire=99999999999999999999", ""}), std::nullopt);
    // A result without a known expiry is fresh at whatever time is asked, here even 50 years
    // ahead.
    EXPECT_TRUE(
        StreamExpiry::isFresh({"https://v/1", std::nullopt}, QDateTime::currentDateTime().addYears(50)));
}

TEST(StreamExpiry, StoredTextIsLocalTimeWithMilliseconds) {
    const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    EXPECT_EQ(StreamExpiry::toText(time), "2024-03-05T07:08:09.045");
    // The same moment given in UTC is converted to local time first, so both calls give one text
    // in every time zone. The 45 milliseconds are padded to .045.
    EXPECT_EQ(StreamExpiry::toText(time.toUTC()), "2024-03-05T07:08:09.045");
}

} // namespace
