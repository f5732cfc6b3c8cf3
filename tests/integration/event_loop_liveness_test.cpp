#include "database/settings_service.h"
#include "support/await_task.h"
#include "support/database_fixture.h"
#include "support/wait_until.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Ticks a timer on the interface thread and keeps the longest time between two
// ticks: work that blocks the event loop shows as one long gap.
class EventLoopChecker {
public:
    EventLoopChecker() {
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = _clock.elapsed();
            _longestGap = std::max(_longestGap, now - _lastTick);
            _lastTick = now;
            ++_ticks;
        });
        _clock.start();
        _timer.start(5);
    }

    // Call when the work is done: the final stretch counts as a gap too.
    void stop() {
        _timer.stop();
        _longestGap = std::max(_longestGap, _clock.elapsed() - _lastTick);
    }
    int ticks() const { return _ticks; }
    qint64 longestGapMs() const { return _longestGap; }
    qint64 elapsedMs() const { return _clock.elapsed(); }

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _lastTick = 0;
    qint64 _longestGap = 0;
    int _ticks = 0;
};

class EventLoopLivenessTest : public DatabaseFixture {};

QCoro::Task<> awaitAll(std::vector<QCoro::Task<qint64>> tasks) {
    for (QCoro::Task<qint64>& task : tasks)
        co_await std::move(task);
}

} // namespace

TEST_F(EventLoopLivenessTest, TheLoopKeepsTickingWhileABatchOfDatabaseJobsRuns) {
    EventLoopChecker checker;
    std::vector<QCoro::Task<qint64>> jobs;
    for (int i = 0; i < 24; ++i) {
        jobs.push_back(database->run([](SqliteConnection& db) {
            return db
                .selectOne(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                          "WHERE x < ?) SELECT sum(x) AS s FROM c"),
                           {qint64(200000)})
                ->value(QStringLiteral("s"))
                .toLongLong();
        }));
    }
    awaitTask(awaitAll(std::move(jobs)));
    checker.stop();

    // Had the jobs run on this thread, one gap would span nearly all of them.
    EXPECT_GT(checker.ticks(), 10);
    EXPECT_LT(checker.longestGapMs() * 3, checker.elapsedMs())
        << "longest gap " << checker.longestGapMs() << " ms of " << checker.elapsedMs() << " ms";
}

TEST_F(EventLoopLivenessTest, TheLoopKeepsTickingWhileABurstOfSettingsSavesIsWritten) {
    SettingsService settings(dir() + QStringLiteral("/settings.json"), 20ms);
    EventLoopChecker checker;
    // A key held down: one save every 5 ms.
    QTimer key;
    int volume = 0;
    std::vector<QCoro::Task<>> saves;
    QObject::connect(&key, &QTimer::timeout, [&] {
        saves.push_back(settings.saveSettings(PlaybackSettings{}.copyWith({.volume = double(++volume)})));
        if (volume == 150)
            key.stop();
    });
    key.start(5);
    ASSERT_TRUE(waitUntil([&] { return !key.isActive(); }));
    for (QCoro::Task<>& save : saves)
        awaitTask(std::move(save));
    checker.stop();

    EXPECT_EQ(settings.settings().volume, 150);
    EXPECT_GT(checker.ticks(), 10);
    EXPECT_LT(checker.longestGapMs() * 3, checker.elapsedMs())
        << "longest gap " << checker.longestGapMs() << " ms of " << checker.elapsedMs() << " ms";
}
