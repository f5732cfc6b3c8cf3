/*
 * Checks how playlist links are read and how mixes are named. A playlist id comes from the link's
 * list parameter, and that same kind of id is what the mix test judges by its prefix. Labels,
 * thumbnail addresses and the exception's text are compared as exact strings, so a change of
 * wording breaks these tests.
 */
#include "services/online/playlist_links.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaylistLinks, ExtractPlaylistId) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"https://www.youtube.com/playlist?list=PL123", "PL123"},
        {"https://www.youtube.com/watch?v=abc&list=RDabc&index=2",
         "RDabc"},                                    // the playlist wins over the video
        {"https://example.org/videos?list=42", "42"}, // any host
        {"youtube.com/playlist?list=PL9", "PL9"},     // no scheme needed
        {"https://www.youtube.com/playlist?list=", std::nullopt},
        {"https://www.youtube.com/watch?v=abc", std::nullopt},
        {"", std::nullopt},
    };
    // An empty list parameter gives nullopt, the same as a missing one, so callers never receive
    // an empty id from these links.
    for (const auto& [url, id] : cases)
        EXPECT_EQ(PlaylistLinks::extractPlaylistId(QString::fromUtf8(url)), id) << url;
}

// The RD prefix is matched with its case, so rd123 is no mix. A label is trimmed first, and a
// blank one becomes "Mix". The suffix is left off when the title already contains "approximate" in
// whatever case.
TEST(PlaylistLinks, MixesAndTheirLabels) {
    EXPECT_TRUE(PlaylistLinks::isYouTubeMix("RDdQw4w9WgXcQ"));
    EXPECT_FALSE(PlaylistLinks::isYouTubeMix("PLrd123"));
    EXPECT_FALSE(PlaylistLinks::isYouTubeMix("rd123"));

    EXPECT_EQ(PlaylistLinks::mixApproximateLabel("  My Mix "), "My Mix (approximate mix)");
    EXPECT_EQ(PlaylistLinks::mixApproximateLabel("   "), "Mix (approximate mix)");
    EXPECT_EQ(PlaylistLinks::mixApproximateLabel("An APPROXIMATE selection"), "An APPROXIMATE selection");
}

TEST(PlaylistLinks, YoutubeThumb) {
    EXPECT_EQ(PlaylistLinks::youtubeThumb("abc"), "https://i.ytimg.com/vi/abc/hqdefault.jpg");
}

TEST(PlaylistException, TextForm) {
    const PlaylistException error("No videos found in this playlist.");
    EXPECT_EQ(error.message(), "No videos found in this playlist.");
    EXPECT_EQ(error.toString(), "PlaylistException: No videos found in this playlist.");
}

} // namespace
