#pragma once

#include "support/wakeup.h"
#include <QByteArray>
#include <QCoroTask>

#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <optional>
#include <stdexcept>

// Why a run of an external tool produced no exit code to read.
class ToolRunError : public std::runtime_error {
public:
    enum class Kind {
        StartFailed,    // the program is missing or cannot be executed
        TimedOut,       // the run outlived its time limit and was killed
        OutputTooLarge, // the run printed more than the output cap and was killed
    };
    ToolRunError(Kind kind, const QString& message);
    Kind kind() const { return _kind; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind _kind;
};

// What a finished run printed and how it ended.
struct ToolOutput {
    int exitCode = 0; // -1 when the tool was ended by a signal
    QByteArray standardOutput;
    QByteArray standardError;
};

// One run of an external tool as a child process: the program and an argument
// list (never a shell), an empty standard input, output kept in memory up to a cap
// on all it prints in the run.
// A run that outlives its limit or its cap is killed with every process it started
// and reaped before the error is raised, so no run is ever left behind as a stray
// or zombie process.
class ToolProcess {
public:
    static constexpr qint64 kDefaultOutputCap = 16 * 1024 * 1024;
    // No time limit.
    static constexpr std::chrono::milliseconds kNoLimit{0};

    ToolProcess(QString program, QStringList arguments, qint64 outputCap = kDefaultOutputCap);
    // Kills and reaps a run that is still going.
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Runs the tool to its end and returns everything it printed. Throws
    // ToolRunError when it cannot start, outlives `limit` or exceeds `outputCap`.
    static QCoro::Task<ToolOutput> run(QString program, QStringList arguments,
                                       std::chrono::milliseconds limit, qint64 outputCap = kDefaultOutputCap);

    // Starts the tool; throws ToolRunError(StartFailed) when it cannot run.
    void start();
    // The next line of standard output without its line break, as soon as it has
    // arrived; the last unterminated line once the tool has ended; none at the end.
    QCoro::Task<std::optional<QByteArray>> readLine();
    // Waits for the end (at most `limit`, kNoLimit for none) and returns the exit
    // code, the standard output not yet read and the standard error.
    QCoro::Task<ToolOutput> finish(std::chrono::milliseconds limit);

private:
    void collect(QByteArray& buffer, const QByteArray& data);
    void drain();
    bool running() const { return _process.state() != QProcess::NotRunning; }
    void killGroup();
    QCoro::Task<> killAndReap();
    void throwIfOverflowed() const;

    QProcess _process;
    QString _program;
    QStringList _arguments;
    qint64 _outputCap;
    QByteArray _out;
    QByteArray _err;
    // Bytes printed on both outputs so far, read or not.
    qint64 _received = 0;
    bool _overflowed = false;
    bool _timedOut = false;
    QTimer _deadline;
    // Output arrived, the time limit passed, or the process ended.
    Wakeup _activity;
};
