/*
 * Checks two sets of link rules, one for the online service and one for the home screen, which
 * answer some of the same questions differently. Three suites feed a table of Case values to one
 * function each; an expected std::nullopt means that the rule has nothing to give, be it a message
 * or an id. The other tests go through literals or pairs of input and result. Each call takes just
 * the text of a link, so the tests depend on neither the network nor each other.
 */
#include "services/online/online_link_rules.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using OnlineLinkRules::channelMessage;
using OnlineLinkRules::homePageMessage;
using OnlineLinkRules::notPlayableMessage;

// Copies the message into an optional, so that it can stand in the same table column as
// std::nullopt and be compared directly with the result.
std::optional<QString> text(QStringView message) {
    return message.toString();
}

struct Case {
    const char* input;
    std::optional<QString> expected;
};

// Names the failing case by its link; without this, GoogleTest would print the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.input;
}

class UnsupportedReason : public ::testing::TestWithParam<Case> {};

TEST_P(UnsupportedReason, GivesTheMessageForThePage) {
    EXPECT_EQ(OnlineLinkRules::unsupportedReason(QString::fromUtf8(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Links, UnsupportedReason,
    ::testing::Values(
        // pages that name a video or a playlist
        Case{"https://www.youtube.com/watch?v=abc", std::nullopt},
        Case{"https://youtube.com/shorts/abc", std::nullopt},
        Case{"https://youtube.com/live/abc", std::nullopt},
        Case{"https://youtube.com/embed/abc", std::nullopt},
        Case{"https://youtube.com/playlist?list=PL1", std::nullopt},
        // pages that do not
        Case{"https://youtube.com/shorts", text(notPlayableMessage())},
        Case{"https://youtube.com/watch", text(notPlayableMessage())},
        Case{"https://youtube.com/watch?v=", text(notPlayableMessage())},
        Case{"https://www.youtube.com/", text(homePageMessage())},
        Case{"https://youtube.com", text(homePageMessage())},
        Case{"https://youtube.com/@somebody", text(channelMessage())},
        Case{"youtube.com/@somebody", text(channelMessage())}, // scheme added first
        Case{"https://m.youtube.com/channel/UC1", text(channelMessage())},
        Case{"https://youtube.com/results?search_query=x", text(channelMessage())},
        Case{"https://youtube.com/feed/subscriptions", text(channelMessage())},
        Case{"https://youtube.com/PLAYLISTS", text(channelMessage())}, // compared in lower case
        // not the main domain, or not a link at all
        Case{"https://youtu.be", std::nullopt}, Case{"https://youtu.be/", std::nullopt},
        Case{"https://vimeo.com/", std::nullopt}, Case{"/home/me/Videos/a.mp4", std::nullopt},
        Case{"C:\\Videos\\a.mp4", std::nullopt}, Case{"http://[::1", std::nullopt}, Case{"", std::nullopt}));

class VideoId : public ::testing::TestWithParam<Case> {};

TEST_P(VideoId, ServiceRule) {
    EXPECT_EQ(OnlineLinkRules::youtubeVideoId(QString::fromUtf8(GetParam().input)), GetParam().expected);
}

// The id comes from the v parameter or from the path after "/embed/", "/shorts/" or the short
// host. An empty v does not hide the path, so "/embed/abc?v=" still gives "abc". A "/live/" link
// has no id here although unsupportedReason accepts the page.
INSTANTIATE_TEST_SUITE_P(
    Links, VideoId,
    ::testing::Values(
        Case{"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3", "dQw4w9WgXcQ"},
        Case{"youtube.com/watch?v=abc", "abc"}, Case{"https://m.youtube.com/watch?v=abc", "abc"},
        Case{"https://youtube.com/embed/abc?v=", "abc"}, Case{"https://youtube.com/shorts/xyz", "xyz"},
        Case{"https://youtube.com/live/xyz", std::nullopt}, Case{"https://youtube.com/shorts", std::nullopt},
        Case{"https://youtu.be/short1?si=q", "short1"}, Case{"https://youtu.be/", std::nullopt},
        Case{"https://vimeo.com/123", std::nullopt}, Case{"http://[::1", std::nullopt}));

class HomeVideoId : public ::testing::TestWithParam<Case> {};

TEST_P(HomeVideoId, HomeScreenRule) {
    EXPECT_EQ(HomeLinkRules::youtubeVideoId(QString::fromUtf8(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Links, HomeVideoId,
                         ::testing::Values(Case{"https://www.youtube.com/watch?v=abc", "abc"},
                                           Case{"https://m.youtube.com/watch?v=abc", "abc"},
                                           Case{"https://youtu.be/abc", "abc"},
                                           Case{"https://youtube.com/shorts/abc", "abc"},
                                           // no scheme: no host, so no id
                                           Case{"youtube.com/watch?v=abc", std::nullopt},
                                           // only "www." is stripped
                                           Case{"https://www.m.youtube.com/watch?v=abc", "abc"},
                                           Case{"https://music.youtube.com/watch?v=abc", std::nullopt}));

TEST(NeedsResolving, IsASubstringTestOverTheLowerCasedLink) {
    EXPECT_TRUE(OnlineLinkRules::needsResolving(QStringLiteral("HTTPS://WWW.YOUTUBE.COM/WATCH?V=ABC")));
    // The file name happens to contain "x.com", and that is enough: the test looks at the whole
    // text, not at the host.
    EXPECT_TRUE(OnlineLinkRules::needsResolving(QStringLiteral("https://cdn.example.org/files/clip.x.com")));
    for (const char* link :
         {"https://youtu.be/a", "https://www.instagram.com/reel/1", "https://fb.watch/x",
          "https://www.facebook.com/watch?v=1", "https://vimeo.com/1", "https://www.dailymotion.com/video/x",
          "https://www.tiktok.com/@a/video/1", "https://twitter.com/a/status/1", "https://x.com/a/status/1"})
        EXPECT_TRUE(OnlineLinkRules::needsResolving(QString::fromUtf8(link))) << link;
    EXPECT_FALSE(OnlineLinkRules::needsResolving(QStringLiteral("https://cdn.example.org/live/master.m3u8")));
    EXPECT_FALSE(OnlineLinkRules::needsResolving(QStringLiteral("/home/me/clip.mp4")));
}

TEST(NormalizeUrl, DropsTrackingParametersAndAddsAScheme) {
    // The parameters si, feature and app go, whatever their case, and with the last one goes the
    // question mark. The others and the fragment stay, and "http" is not turned into "https".
    // "a%26b" must remain encoded: as a plain "&" it would end the value of v after "a".
    const std::pair<const char*, const char*> cases[] = {
        {"https://youtu.be/abc?si=XyZ&t=42", "https://youtu.be/abc?t=42"},
        {"  youtu.be/abc?Feature=share&APP=desktop  ", "https://youtu.be/abc"},
        {"http://youtube.com/watch?v=abc&feature=youtu.be#t=5", "http://youtube.com/watch?v=abc#t=5"},
        {"https://youtube.com/watch?v=a%26b&list=PL1", "https://youtube.com/watch?v=a%26b&list=PL1"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(OnlineLinkRules::normalizeUrl(QString::fromUtf8(input)), QString::fromUtf8(expected))
            << input;
    // An unparsable link comes back with only the scheme added.
    EXPECT_EQ(OnlineLinkRules::normalizeUrl(QStringLiteral("[::1")), QStringLiteral("https://[::1"));
}

TEST(HomeLinkRules, IsValidUrl) {
    // A link without a scheme passes if it names a media file, but "ftp" is refused even with one.
    // Where a YouTube id is found it must have 11 characters, so dropping the final "Q" makes the
    // same link invalid. The playlist link has no id to measure and passes.
    const std::pair<const char*, bool> cases[] = {
        {"ftp://files.example.org/a.avi", false},
        {"just some words", false},
        {"clip.mp4", true}, // no scheme, but names a file
        {"stream/master.m3u8?token=1", true},
        {"https://example.org/page", true},
        {"https://www.youtube.com/watch?v=dQw4w9WgXc", false}, // 10 characters
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true},
        {"https://youtu.be/dQw4w9WgXcQ", true},
        {"https://youtu.be/short", false},
        {"https://www.youtube.com/watch?list=PL123", true}, // a playlist
        {"https://www.youtube.com/@somebody", false},       // refused page
        {"https://www.youtube.com/", false},
        {"https://youtube.com/live/abc", true}, // no id found, nothing to measure
    };
    for (const auto& [input, valid] : cases)
        EXPECT_EQ(HomeLinkRules::isValidUrl(QString::fromUtf8(input)), valid) << input;
}

TEST(HomeLinkRules, IsPlaylistUrlAcceptsAnyHostWithANonEmptyList) {
    // Only the list parameter decides. A watch link with "list=PL1" counts as a playlist even
    // though it also names a video, while the playlist page itself does not when its list is
    // empty.
    EXPECT_TRUE(HomeLinkRules::isPlaylistUrl(QStringLiteral("https://www.youtube.com/watch?v=abc&list=PL1")));
    EXPECT_TRUE(HomeLinkRules::isPlaylistUrl(QStringLiteral("https://example.org/x?list=7")));
    EXPECT_FALSE(HomeLinkRules::isPlaylistUrl(QStringLiteral("https://www.youtube.com/playlist?list=")));
    EXPECT_FALSE(HomeLinkRules::isPlaylistUrl(QStringLiteral("https://www.youtube.com/watch?v=abc")));
}

} // namespace
