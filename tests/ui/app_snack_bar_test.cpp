#include "screens/app_snack_bar.h"
#include "screens/qml_dialogs.h"
#include "support/await_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

} // namespace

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
