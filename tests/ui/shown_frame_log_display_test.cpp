// The log of shown frames in a real window: a marked text is logged once, by the
// swap of a frame synchronised after the mark, also when the mark changed nothing
// on screen, and only once its item can be seen; nothing is logged while its
// category is off. Runs on both scene graphs.
#include "screens/shown_frame_log.h"
#include "support/wait_until.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace {

std::atomic<int> synchronised{0};
std::mutex linesMutex;
// Each logged line with the number of frames synchronised when it was logged.
QList<QPair<QString, int>> lines;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    const std::lock_guard lock(linesMutex);
    lines.append({message, synchronised.load()});
}

QList<QPair<QString, int>> logged() {
    const std::lock_guard lock(linesMutex);
    return lines;
}

} // namespace

TEST(ShownFrameLogDisplay, aMarkIsLoggedOnceByTheFirstFrameDrawnAfterIt) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    QQuickWindow window;
    window.resize(240, 160);
    QQuickItem fading(window.contentItem());
    QQuickItem item(&fading);
    std::atomic<int> swapped{0};
    // Connected before the log's own handlers, so the counts include the frame it logs.
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [] { ++synchronised; }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { ++swapped; }, Qt::DirectConnection);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return swapped > 0; }));
    const QtMessageHandler previous = qInstallMessageHandler(collect);

    QLoggingCategory::setFilterRules(QStringLiteral("corvanel.shownframes.debug=false"));
    ShownFrameLog::mark(&item, QStringLiteral("hidden"));
    const int before = swapped;
    window.update();
    EXPECT_TRUE(waitUntil([&] { return swapped > before; }));
    EXPECT_TRUE(logged().isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("corvanel.shownframes.debug=true"));
    const int syncedAtMark = synchronised;
    ShownFrameLog::mark(&item, QStringLiteral("count line: 5 videos discovered"));
    ShownFrameLog::mark(&item, QStringLiteral("second"));
    ASSERT_TRUE(waitUntil([] { return logged().size() >= 2; }));
    int afterLog = swapped;
    window.update();
    EXPECT_TRUE(waitUntil([&] { return swapped > afterLog; }));
    auto got = logged();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].first, QStringLiteral("[ShownFrames] count line: 5 videos discovered (opacity 1.00)"));
    EXPECT_EQ(got[1].first, QStringLiteral("[ShownFrames] second (opacity 1.00)"));
    EXPECT_GT(got[0].second, syncedAtMark);

    // A parent fading in from nothing shows the mark from its first step on.
    fading.setOpacity(0);
    ShownFrameLog::mark(&item, QStringLiteral("faded"));
    afterLog = swapped;
    window.update();
    EXPECT_TRUE(waitUntil([&] { return swapped > afterLog; }));
    EXPECT_EQ(logged().size(), 2);
    fading.setOpacity(0.25);
    ASSERT_TRUE(waitUntil([] { return logged().size() >= 3; }));
    afterLog = swapped;
    window.update();
    EXPECT_TRUE(waitUntil([&] { return swapped > afterLog; }));
    got = logged();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[2].first, QStringLiteral("[ShownFrames] faded (opacity 0.25)"));

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}
