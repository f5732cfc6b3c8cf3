/*
 * Checks the wording of the home screen, the item it builds straight from a link and the column
 * count of the library grid. The functions are called with plain values and no screen object, so
 * the tests share no state and can run in any order. Texts are compared whole: a changed plural or
 * punctuation mark is a failure.
 */
#include "screens/home/home_screen_state.h"
#include "screens/home/home_texts.h"
#include "screens/home/local_library_panel_state.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeTexts, CountLineNamesTheQueryWhenThereIsOne) {
    EXPECT_EQ(HomeTexts::countLine(250, ""), "250 videos discovered");
    EXPECT_EQ(HomeTexts::countLine(0, "cat"), "0 results for \"cat\"");
    // A query that looks like a placeholder stays as typed.
    EXPECT_EQ(HomeTexts::countLine(3, "%1 %2"), "3 results for \"%1 %2\"");
}

TEST(HomeTexts, SelectionTexts) {
    EXPECT_EQ(HomeTexts::selectionSummary(0), "0 videos selected");
    EXPECT_EQ(HomeTexts::selectionSummary(1), "1 video selected");
    EXPECT_EQ(HomeTexts::selectionSummary(2), "2 videos selected");
    EXPECT_EQ(HomeTexts::selectAllNote(100),
              QString::fromUtf8(
                  "\"Select All\" only covers the 100 loaded so far — scroll down to load more first."));
    EXPECT_EQ(HomeTexts::driveUnavailable("D:"), "Drive D: is not available");
}

TEST(HomeTexts, DerivedNameIsTheHostAndTheLastPathSegment) {
    // A path that ends in a slash has an empty last segment, so "/videos/" adds nothing to the
    // host. Without a host the name starts with "Online Video"; the link with a space in its host
    // does not parse, so its segment is lost too.
    const std::pair<const char*, const char*> cases[] = {
        {"https://vimeo.com/12345", "vimeo.com - 12345"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "www.youtube.com - watch"},
        {"https://example.org", "example.org"},
        {"https://example.org/", "example.org"},
        {"https://example.org/videos/", "example.org"},
        {"https://cdn.example.org/a/clip.mp4", "cdn.example.org - clip.mp4"},
        {"file:///home/me/clip.mp4", "Online Video - clip.mp4"},
        {"http://exa mple.org/x", "Online Video"},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(HomeTexts::deriveName(url), name) << url;
}

TEST(HomeTexts, QuickVideoOfALinkCarriesTheYoutubeThumbnailOnlyForYoutube) {
    const VideoItem youtube = HomeScreenState::quickUrlVideo("https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    EXPECT_EQ(youtube.id, "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
    EXPECT_EQ(youtube.path, youtube.id);
    EXPECT_EQ(youtube.sourceType, VideoSourceType::network);
    EXPECT_EQ(youtube.thumbnailPath, "https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg");
    EXPECT_EQ(youtube.progress, 0.0);
    EXPECT_FALSE(youtube.duration);
    EXPECT_FALSE(HomeScreenState::quickUrlVideo("https://example.org/clip.mp4").thumbnailPath);
}

TEST(LibraryGrid, ColumnsFollowTheWidth) {
    // The upper bounds are inclusive: 600 still gives 2 columns and 601 gives 3. From 1201 on
    // these widths stay at 5.
    const std::pair<double, int> cases[] = {{300, 2}, {600, 2},  {601, 3},  {900, 3},
                                            {901, 4}, {1200, 4}, {1201, 5}, {3000, 5}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(LocalLibraryPanelState::columnsFor(width), columns) << width;
}

} // namespace
