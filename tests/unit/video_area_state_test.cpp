// When the controls over the video show, with the clock moved by the test.
#include "screens/player/video_area_state.h"
#include "support/clock.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The state runs on two kinds of time: its check timer fires in real time, while the age of the
// last move is measured on the test's own clock. A test therefore moves now first and then calls
// settle(). The override captures this fixture, so TearDown must remove it before the fixture is
// destroyed.
class VideoAreaStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setOverride([this] { return now; });
    }
    void TearDown() override { Clock::reset(); }
    // Lets the hide check look at the clock.
    static void settle() {
        // The condition is never true, so the wait runs for its full time, three check intervals,
        // which leaves room for the timer to fire.
        waitUntil([] { return false; }, 3 * VideoAreaState::kCheckIntervalMs);
    }

    QDateTime now{QDate(2024, 5, 1), QTime(12, 0)};
    VideoAreaState area;
};

TEST_F(VideoAreaStateTest, ShownOnMoveAndHiddenThreeSecondsLaterWhilePlaying) {
    area.setPlaying(true);
    EXPECT_FALSE(area.overlayVisible());
    QSignalSpy overlay(&area, &VideoAreaState::overlayVisibleChanged);

    area.pointerMoved();
    EXPECT_TRUE(area.overlayVisible());
    now = now.addMSecs(2900);
    settle();
    EXPECT_TRUE(area.overlayVisible());
    area.pointerMoved(); // a move restarts the 3 seconds
    // This is 5800 ms after the first move but only 2900 ms after the second, so the overlay
    // stays. The next 200 ms bring it to 3100 ms and hide it.
    now = now.addMSecs(2900);
    settle();
    EXPECT_TRUE(area.overlayVisible());
    now = now.addMSecs(200);
    settle();
    EXPECT_FALSE(area.overlayVisible());
    // One signal for showing and one for hiding; the second move changed nothing and so must not
    // emit.
    EXPECT_EQ(overlay.size(), 2);
}

TEST_F(VideoAreaStateTest, PausedLoadingOrFailedKeepsTheOverlay) {
    area.pointerMoved();
    now = now.addSecs(5);
    settle();
    EXPECT_TRUE(area.overlayVisible()) << "paused";
    EXPECT_TRUE(area.controlsShown()) << "the timer hides only while playing";

    // Playing with the pointer gone hides the overlay at once, without the 3 seconds. From this
    // hidden state, loading and then an error each have to bring it back by themselves.
    area.setPlaying(true);
    area.pointerLeft();
    EXPECT_FALSE(area.overlayVisible());
    area.setLoading(true);
    EXPECT_TRUE(area.overlayVisible());
    area.setLoading(false);
    area.setErrorShown(true);
    EXPECT_TRUE(area.overlayVisible());
}

TEST_F(VideoAreaStateTest, PointerHidesWithTheOverlayOnlyInFullScreen) {
    area.setPlaying(true);
    EXPECT_FALSE(area.pointerHidden());
    QSignalSpy pointer(&area, &VideoAreaState::pointerHiddenChanged);
    area.setFullscreen(true);
    EXPECT_TRUE(area.pointerHidden());
    area.pointerMoved();
    EXPECT_FALSE(area.pointerHidden());
    // Exactly 3 seconds is already enough to hide.
    now = now.addSecs(3);
    settle();
    EXPECT_TRUE(area.pointerHidden());
    area.setFullscreen(false);
    EXPECT_FALSE(area.pointerHidden());
    // The four changes are entering full screen, the move, the timeout and leaving full screen.
    EXPECT_EQ(pointer.size(), 4);
}

} // namespace
