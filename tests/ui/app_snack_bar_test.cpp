#include "app/app_snack_bar.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(AppSnackBar, ANewMessageReplacesTheShownOneAndEachGoesAfterTwoSeconds) {
    AppSnackBar* bar = AppSnackBar::instance();
    bar->showAppSnackBar("Refreshed");
    EXPECT_TRUE(bar->shown());
    QTest::qWait(AppSnackBar::kDurationMs / 2);
    bar->showAppSnackBar("Removed from favorites");
    EXPECT_EQ(bar->text(), "Removed from favorites");
    QTest::qWait(AppSnackBar::kDurationMs * 3 / 4);
    EXPECT_TRUE(bar->shown()); // the second message has its own two seconds
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->shown(); }, AppSnackBar::kDurationMs));
}
