/*
 * Checks in real time that a second message takes over the visible bar without a new appearance
 * and gets a full duration of its own.
 */
#include "app/app_snack_bar.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AppSnackBar, ANewMessageReplacesTheShownOneAndEachStaysItsFullTime) {
    constexpr auto duration = 200ms;
    AppSnackBar bar(duration);
    QSignalSpy shown(&bar, &AppSnackBar::shownChanged);
    QSignalSpy text(&bar, &AppSnackBar::textChanged);
    bar.showAppSnackBar("Refreshed");
    EXPECT_TRUE(bar.shown());
    EXPECT_EQ(text.size(), 1);
    // Half the first message's time is used up. If its timer kept running, the bar would hide
    // about 100 ms after the second message, well under the 180 ms required below.
    QTest::qWait(int(duration.count() / 2));

    QElapsedTimer sinceSecond;
    sinceSecond.start();
    bar.showAppSnackBar("Removed from favorites");
    EXPECT_EQ(bar.text(), "Removed from favorites");
    EXPECT_EQ(shown.size(), 1) << "still shown: no second appearance";

    ASSERT_TRUE(shown.wait(int(duration.count()) * 10));
    EXPECT_FALSE(bar.shown());
    // The second message has its own time (a coarse timer may end up to 5 % early).
    EXPECT_GE(sinceSecond.elapsed(), duration.count() * 9 / 10);
    // One change for appearing and one for hiding.
    EXPECT_EQ(shown.size(), 2);
}
