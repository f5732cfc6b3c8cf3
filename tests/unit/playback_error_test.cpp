/*
 * Checks how raw player error text becomes the title, hint and detail shown to the user, and how
 * such text is taken apart again. friendlyPlaybackError picks the title and hint by the first rule
 * that matches and keeps the trimmed raw text as detail. overlayText joins the three into one
 * string, and splitErrorText cuts a string of that shape back into headline, message and technical
 * line. The joining and the splitting depend on the same separators, a line break and then a blank
 * line, so a change to one has to be made in the other.
 */
#include "player/playback_error.h"

#include <gtest/gtest.h>

namespace {

// The title used when no rule matches, which includes empty input.
const QString Generic = QStringLiteral("Couldn’t play this video.");

// Holds the raw text and only the title expected for it; the hints are checked in a shorter table
// with one row per rule.
struct Classification {
    const char* raw;
    const char* title;
};

class ClassificationTest : public ::testing::TestWithParam<Classification> {};

// Both sides go through fromUtf8 because the titles contain a typographic apostrophe, which takes
// several bytes in UTF-8.
TEST_P(ClassificationTest, PicksTheFirstMatchingRule) {
    const FriendlyError error = friendlyPlaybackError(QString::fromUtf8(GetParam().raw));
    EXPECT_EQ(error.title, QString::fromUtf8(GetParam().title));
}

// Matching ignores case and looks anywhere in the text, so several rules can fit one input and
// their order is part of the behaviour. "HTTP Error 404: forbidden" is reported as blocked since
// that rule comes before not found. "Unable to download webpage: The read operation timed out"
// counts as no connection, while "Read timed out" alone is a timeout. When adding a rule, place it
// with such overlaps in mind.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClassificationTest,
    ::testing::Values(
        Classification{"ERROR: [youtube] x: SIGN IN TO CONFIRM YOUR AGE. This video may be inappropriate",
                       "This video is age-restricted."},
        Classification{"Age-restricted video", "This video is age-restricted."},
        Classification{"age restricted", "This video is age-restricted."},
        // The order decides: private video comes before timed out.
        Classification{"Private video; also: read timed out", "This video is private."},
        Classification{"This is members-only content", "This video is for channel members only."},
        Classification{"Join this channel to get access", "This video is for channel members only."},
        Classification{"The video is not available in your country",
                       "This video isn’t available in your region."},
        Classification{"geo restricted", "This video isn’t available in your region."},
        Classification{"Geo-restricted", "This video isn’t available in your region."},
        Classification{"Video unavailable", "This video is no longer available."},
        Classification{"This video has been removed by the uploader", "This video is no longer available."},
        Classification{"no longer available", "This video is no longer available."},
        Classification{"The YouTube account associated with this video has been terminated",
                       "This video is no longer available."},
        Classification{"ERROR: unable to download video data: HTTP Error 403",
                       "The stream link was blocked or has expired."},
        Classification{"Forbidden", "The stream link was blocked or has expired."},
        Classification{"HTTP Error 404: forbidden", "The stream link was blocked or has expired."},
        Classification{"HTTP Error 404", "The video could not be found."},
        Classification{"Page NOT FOUND", "The video could not be found."},
        Classification{"HTTP Error 429", "The site is limiting requests right now."},
        Classification{"too many requests", "The site is limiting requests right now."},
        // Digits inside a longer number or word are not the status code.
        Classification{"error 4030", "Couldn’t play this video."},
        Classification{"code x404y and 14290", "Couldn’t play this video."},
        Classification{"[Errno -2] getaddrinfo failed", "No internet connection."},
        Classification{"Failed to resolve 'www.youtube.com'", "No internet connection."},
        Classification{"Unable to download webpage: The read operation timed out", "No internet connection."},
        Classification{"Network is unreachable", "No internet connection."},
        Classification{"No address associated with hostname", "No internet connection."},
        Classification{"Read timed out", "The connection timed out."},
        Classification{"socket timeout", "The connection timed out."},
        Classification{"ERROR: Unsupported URL: https://example.com/", "This link isn’t supported."},
        Classification{"No decoder for this stream", "This video format isn’t supported."},
        Classification{"Unsupported codec", "This video format isn’t supported."},
        Classification{"HLS fragment download failed", "The stream had a problem."},
        Classification{"something else entirely", "Couldn’t play this video."},
        Classification{"", "Couldn’t play this video."}));

// One short trigger per rule, plus "?" for the fallback. A status code standing alone, such as
// "403", is enough to match, so the words "HTTP Error" are not required.
TEST(FriendlyErrorTest, HintsAreTheOnesOfTheirRule) {
    struct Case {
        const char* raw;
        const char* hint;
    };
    const Case cases[] = {
        {"age restricted", "Age-restricted videos need a signed-in account and can’t be played here."},
        {"private video", "Only people the uploader allows can watch it."},
        {"members-only", "It needs a paid channel membership to watch."},
        {"geo restricted", "The uploader or platform has blocked it here."},
        {"video unavailable", "It may have been deleted or taken down. Try another video."},
        {"403", "Retry — a fresh link usually fixes this."},
        {"404", "The link may be wrong, or the video was removed."},
        {"429", "Wait a minute, then retry."},
        {"getaddrinfo", "Check your network, then retry."},
        {"timeout", "The network or the site is slow right now — retry in a moment."},
        {"unsupported url", "Paste a direct link to a video, short, or playlist."},
        {"no decoder", "The codec can’t be decoded on this device."},
        {"hls", "Live/HLS streams can drop out — retry to reconnect."},
        {"?", "Retry usually fixes temporary stream problems."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(friendlyPlaybackError(QString::fromUtf8(c.raw)).hint, QString::fromUtf8(c.hint)) << c.raw;
}

// The limit applies to the raw text's characters and not to the result: 250 letters become 200
// plus an ellipsis, 201 in all.
TEST(FriendlyErrorTest, DetailIsTheTrimmedRawTextCutAt200Characters) {
    // The original capitals survive, so lower-casing for the match must not leak into the detail.
    EXPECT_EQ(friendlyPlaybackError("  Sign In To Confirm Your Age \n").detail,
              "Sign In To Confirm Your Age");
    // Exactly 200 is still within the limit and gets no ellipsis.
    EXPECT_EQ(friendlyPlaybackError(QString(200, 'a')).detail, QString(200, 'a'));
    EXPECT_EQ(friendlyPlaybackError(QString(250, 'b')).detail, QString(200, 'b') + "…");
    // Trimmed before it is measured.
    EXPECT_EQ(friendlyPlaybackError("   " + QString(200, 'c') + "   ").detail, QString(200, 'c'));
}

// The layout is title, line break, hint, blank line, detail.
TEST(FriendlyErrorTest, OverlayTextJoinsTheThreeParts) {
    EXPECT_EQ(friendlyPlaybackError("HTTP Error 429").overlayText(),
              "The site is limiting requests right now.\nWait a minute, then retry.\n\nHTTP Error 429");
    // The separator is written even when the detail is empty, so the text ends in two line breaks.
    // splitErrorText turns such an ending into an empty technical line.
    const QString empty = friendlyPlaybackError("").overlayText();
    EXPECT_EQ(empty, Generic + "\nRetry usually fixes temporary stream problems.\n\n");
}

// The first blank line separates the technical part from the rest, and the first line break before
// it separates headline from message. A part that is absent comes back as an empty string.
TEST(ErrorOverlayLinesTest, SplitsHeadlineMessageAndTechnicalLine) {
    struct Case {
        const char* text;
        ErrorOverlayLines lines;
    };
    // For "Title, Hint, blank, first, blank, second" the cut falls at the first blank line, and
    // the second one stays inside the technical part. Cutting at the last one would push "first"
    // into the message. "One, Two, Three" on single lines has no blank line, so Two and Three both
    // go to the message.
    const Case cases[] = {
        {"Title\nHint\n\nraw detail", {"Title", "Hint", "raw detail"}},
        // Later paragraphs all belong to the technical line.
        {"Title\nHint\n\nfirst\n\nsecond", {"Title", "Hint", "first\n\nsecond"}},
        // The player's own texts have no technical line; extra lines join the message.
        {"The video didn’t start.\nThe stream link may have expired or been blocked.",
         {"The video didn’t start.", "The stream link may have expired or been blocked.", ""}},
        {"Video file not available.\nIf it's on an external drive, reconnect the drive and try "
         "again.\n\n/m/a.mp4",
         {"Video file not available.", "If it's on an external drive, reconnect the drive and try again.",
          "/m/a.mp4"}},
        {"One\nTwo\nThree", {"One", "Two\nThree", ""}},
        {"No video path provided.", {"No video path provided.", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        // The fields are compared one at a time so that a failure tells which part was cut
        // wrongly.
        const ErrorOverlayLines lines = splitErrorText(QString::fromUtf8(c.text));
        EXPECT_EQ(lines.headline, c.lines.headline) << c.text;
        EXPECT_EQ(lines.message, c.lines.message) << c.text;
        EXPECT_EQ(lines.technical, c.lines.technical) << c.text;
    }
    // An overlay text splits back into its parts.
    const FriendlyError error = friendlyPlaybackError("HTTP Error 403\n\nsecond paragraph");
    // The raw text contains a blank line of its own. It still comes back whole because the title
    // and hint hold none, which leaves the one written by overlayText as the first. The
    // parentheses around the braced value are needed: the macro would otherwise take its commas as
    // argument separators.
    EXPECT_EQ(splitErrorText(error.overlayText()),
              (ErrorOverlayLines{error.title, error.hint, error.detail}));
}

} // namespace
