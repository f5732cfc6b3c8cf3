/*
 * Runs ToolProcess against a scripted fake of yt-dlp and checks output capture, limits, line
 * reading and how the process ends. A test sets up the fake, then either awaits the one-shot run()
 * or drives start(), readLine() and finish() itself. Failures arrive as a thrown ToolRunError,
 * which failureKind turns into a value to compare. The process ids the fake records let tests
 * check that a stopped tool is really gone, not merely that the call returned.
 */
#include "services/online/tool_process.h"
#include "support/await_task.h"
#include "support/fake_ytdlp.h"
#include "support/qt_printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kTool = "yt-dlp";

// A run that ends normally is reported through ADD_FAILURE, so the StartFailed returned afterwards
// only satisfies the signature and cannot make a test pass. Exceptions of other types go through
// to the test framework.
ToolRunError::Kind failureKind(QCoro::Task<ToolOutput>&& task) {
    try {
        awaitTask(std::move(task));
    } catch (const ToolRunError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "the run did not fail";
    return ToolRunError::Kind::StartFailed;
}

TEST(ToolProcess, CollectsOutputAndExitCodeWithArgumentsPassedVerbatim) {
    FakeYtDlp fake;
    fake.always({{"stdout", QJsonArray{"line one", "line two"}}, {"stderr", "warning\n"}, {"exit", 3}});
    // Quotes, a command substitution, a glob and a leading dash would each be altered or
    // interpreted if a shell or option parser sat in between.
    const QStringList arguments{"--print", "%(title)s", "it's \"quoted\"; $(no shell) *", "--",
                                "-starts-with-dash"};
    const ToolOutput output = awaitTask(ToolProcess::run(kTool, arguments, 5s));
    // A nonzero exit code is a result, not a failure: run() returns normally with 3.
    EXPECT_EQ(output.exitCode, 3);
    EXPECT_EQ(output.standardOutput, "line one\nline two\n");
    EXPECT_EQ(output.standardError, "warning\n");
    EXPECT_EQ(fake.runs(), QList<QStringList>{arguments});
}

TEST(ToolProcess, RunOverItsLimitIsKilledAndReaped) {
    FakeYtDlp fake;
    fake.always({{"stdout", QJsonArray{"partial"}}, {"hang", true}});
    ToolProcess process(kTool, {});
    process.start();
    // Once it has printed, the script has recorded its process id.
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("partial"));
    EXPECT_EQ(failureKind(process.finish(100ms)), ToolRunError::Kind::TimedOut);
    ASSERT_EQ(fake.pids().size(), 1);
    EXPECT_FALSE(processExists(fake.pids().first())) << "left running or as a zombie";
}

TEST(ToolProcess, OutputBeyondTheCapStopsTheRun) {
    FakeYtDlp fake;
    // The fake hangs after printing, so only the cap of 1024 bytes can end this run early;
    // otherwise the 10 s limit would give TimedOut instead.
    fake.always({{"stdout", QString(5000, 'x')}, {"hang", true}});
    EXPECT_EQ(failureKind(ToolProcess::run(kTool, {}, 10s, 1024)), ToolRunError::Kind::OutputTooLarge);
    EXPECT_FALSE(processExists(fake.pids().first()));

    // The cap holds for standard error as well, here without a hang.
    fake.always({{"stderr", QString(5000, 'e')}});
    EXPECT_EQ(failureKind(ToolProcess::run(kTool, {}, 10s, 1024)), ToolRunError::Kind::OutputTooLarge);
}

TEST(ToolProcess, MissingProgramFailsAtOnce) {
    FakeYtDlp fake;
    fake.remove();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failureKind(ToolProcess::run(kTool, {}, 30s)), ToolRunError::Kind::StartFailed);
    // Well below the 30 s limit, which shows that the start failure is not waited out.
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(ToolProcess, ReadsLinesAsTheyArrive) {
    FakeYtDlp fake;
    fake.always(
        {{"stdout", QJsonArray{"first", "second", "third"}}, {"line_delay", 0.2}, {"stderr", "done"}});
    ToolProcess process(kTool, {});
    process.start();
    const auto first = awaitTask(process.readLine());
    // The tool is still printing (and sleeping) when the first line is handed out.
    EXPECT_TRUE(processExists(fake.pids().first()));
    EXPECT_EQ(first, QByteArray("first"));
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("second"));
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("third"));
    // An empty optional marks the end of output; an empty line would be an empty QByteArray
    // instead.
    EXPECT_EQ(awaitTask(process.readLine()), std::nullopt);
    const ToolOutput end = awaitTask(process.finish(ToolProcess::kNoLimit));
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.standardError, "done");
}

TEST(ToolProcess, LastLineWithoutLineBreakAndInvalidUtf8ArePassedOn) {
    FakeYtDlp fake;
    // Base64 carries the bytes 0xFF 0xFE through the JSON script, which could not hold them as
    // text.
    fake.always({{"stdout_base64", QString::fromLatin1(QByteArray("a\n\xff\xfe\nlast").toBase64())}});
    ToolProcess process(kTool, {});
    process.start();
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("a"));
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("\xff\xfe"));
    EXPECT_EQ(awaitTask(process.readLine()), QByteArray("last"));
    EXPECT_EQ(awaitTask(process.readLine()), std::nullopt);
}

TEST(ToolProcess, DestroyingARunningProcessReapsIt) {
    FakeYtDlp fake;
    fake.always({{"hang", true}});
    qint64 pid = 0;
    {
        ToolProcess process(kTool, {});
        process.start();
        // Wait until the script has recorded itself.
        for (int i = 0; i < 200 && fake.pids().isEmpty(); ++i)
            QThread::msleep(10);
        // The wait gives up after 200 polls of 10 ms, about 2 s. Without a recorded id there would
        // be nothing to check after the scope ends.
        ASSERT_FALSE(fake.pids().isEmpty());
        pid = fake.pids().first();
    }
    EXPECT_FALSE(processExists(pid));
}

// Alive as opposed to gone or a zombie waiting to be reaped by whoever adopted it.
bool processRuns(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    // The program name stands in parentheses and may itself contain spaces or ')', so the state
    // letter is found from the last one. In "42 (a) b) S 1" that is index 8, and 8 + 2 gives 'S'.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && line.at(state) != 'Z';
}

TEST(ToolProcess, AKilledRunTakesItsOwnChildrenWithIt) {
    FakeYtDlp fake;
    fake.always({{"spawn", true}, {"hang", true}});
    qint64 child = 0;
    {
        ToolProcess process(kTool, {});
        process.start();
        const auto line = awaitTask(process.readLine());
        ASSERT_TRUE(line && line->startsWith("child "));
        // The prefix "child " is 6 characters long; the rest is the process id.
        child = line->mid(6).toLongLong();
        ASSERT_TRUE(processRuns(child));
        EXPECT_EQ(failureKind(process.finish(200ms)), ToolRunError::Kind::TimedOut);
    }
    // The grandchild is reaped by another process, not by ToolProcess, so its end is polled for up
    // to 2 s.
    QElapsedTimer waited;
    waited.start();
    while (processRuns(child) && waited.elapsed() < 2000)
        QThread::msleep(10);
    EXPECT_FALSE(processRuns(child));
}

TEST(ToolProcess, TheToolReadsAnEmptyInput) {
    FakeYtDlp fake;
    fake.always({{"read_stdin", true}, {"stdout", "read\n"}});
    // If the input stayed open without an end, the fake would block on reading and the 3 s limit
    // would turn this into a failure.
    const ToolOutput output = awaitTask(ToolProcess::run(kTool, {}, 3s));
    EXPECT_EQ(output.standardOutput, "read\n");
}

} // namespace
