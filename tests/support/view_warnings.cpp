/*
 * Sorts the view warnings out of the Qt log and tallies the tests that caused them. The installed
 * handler counts and prints each such warning, then hands every message on to the handler it
 * replaced. A googletest listener zeroes the count as a test starts and reads it as the test ends;
 * a count above zero adds one to the total that failedTests() returns.
 */
#include "support/view_warnings.h"

#include <QLatin1StringView>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>

bool isViewWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QLatin1StringView category(context.category ? context.category : "");
    // The text is checked as well, so a warning in another category still counts when it mentions
    // a qrc:/ file or a binding loop.
    return category.startsWith(QLatin1StringView("qml")) || category.startsWith(QLatin1StringView("js")) ||
           category.startsWith(QLatin1StringView("qt.qml")) ||
           category.startsWith(QLatin1StringView("qt.quick")) ||
           message.contains(QLatin1StringView("qrc:/")) ||
           message.contains(QLatin1StringView("Binding loop"));
}

namespace {

QtMessageHandler previous = nullptr;
// Atomic because Qt calls the handler on whichever thread logs.
std::atomic<int> warningsInTest{0};
int failed = 0;
std::mutex outputMutex;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isViewWarning(type, context, message)) {
        warningsInTest.fetch_add(1);
        const std::lock_guard lock(outputMutex);
        std::fprintf(stderr, "[view warning] %s\n", qUtf8Printable(message));
    }
    if (previous)
        previous(type, context, message);
}

class Listener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { warningsInTest.store(0); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const int count = warningsInTest.exchange(0);
        if (count == 0)
            return;
        ++failed;
        std::fprintf(stderr, "[  FAILED  ] %s.%s logged %d view warning(s), shown above as [view warning]\n",
                     info.test_suite_name(), info.name(), count);
    }
};

} // namespace

namespace ViewWarningGuard {

void install() {
    // A second call would store `handle` as its own predecessor and make it call itself without
    // end.
    previous = qInstallMessageHandler(&handle);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

int failedTests() {
    return failed;
}

} // namespace ViewWarningGuard
