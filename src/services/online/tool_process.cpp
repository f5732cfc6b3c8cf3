/*
 * Runs a child process for coroutines: handlers on the process signals append its output to two
 * buffers and notify one wake-up object, and the waiting coroutines test the state again after
 * each wake-up. start() comes first, then readLine() as often as wanted, then finish(), which
 * hands over whatever the buffers still hold. Passing the time limit or the output cap only sets a
 * flag in a handler; the coroutines turn it into an exception, and only after the process has
 * ended.
 */
#include "services/online/tool_process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <signal.h>
#include <unistd.h>

ToolRunError::ToolRunError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , _kind(kind) {}

ToolProcess::ToolProcess(QString program, QStringList arguments, qint64 outputCap)
    : _program(std::move(program))
    , _arguments(std::move(arguments))
    , _outputCap(outputCap) {
    _deadline.setSingleShot(true);
    // Only flags the timeout; the kill and the exception are left to finish(), which the wake-up
    // resumes.
    QObject::connect(&_deadline, &QTimer::timeout, &_deadline, [this] {
        _timedOut = true;
        _activity.notify();
    });
    QObject::connect(&_process, &QProcess::readyReadStandardOutput, &_process, [this] {
        collect(_out, _process.readAllStandardOutput());
        _activity.notify();
    });
    QObject::connect(&_process, &QProcess::readyReadStandardError, &_process, [this] {
        collect(_err, _process.readAllStandardError());
        _activity.notify();
    });
    QObject::connect(&_process, &QProcess::finished, &_process, [this] { _activity.notify(); });
}

// Reached with a live process when the owner is destroyed between start() and the end of finish(),
// for example by an exception. A destructor cannot co_await, so this wait blocks the thread.
ToolProcess::~ToolProcess() {
    if (running()) {
        killGroup();
        _process.waitForFinished(-1);
    }
}

QCoro::Task<ToolOutput> ToolProcess::run(QString program, QStringList arguments,
                                         std::chrono::milliseconds limit, qint64 outputCap) {
    ToolProcess process(std::move(program), std::move(arguments), outputCap);
    process.start();
    ToolOutput output = co_await process.finish(limit);
    co_return output;
}

void ToolProcess::start() {
    // An empty standard input, so the tool can never wait on it.
    _process.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that killing the run also ends the helpers it started.
    _process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // The input file and the group modifier above apply to the next start only, so they have to be
    // set before this call.
    _process.start(_program, _arguments, QIODevice::ReadOnly);
    if (!_process.waitForStarted()) {
        throw ToolRunError(ToolRunError::Kind::StartFailed,
                           QCoreApplication::translate("ToolProcess", "Could not start %1: %2")
                               .arg(QFileInfo(_program).fileName(), _process.errorString()));
    }
}

// The chunk that crosses the cap is dropped whole, and everything after it too. With a cap of 10
// and 8 bytes received, 2 more are kept, while 3 more make 11 and kill the run.
void ToolProcess::collect(QByteArray& buffer, const QByteArray& data) {
    if (_overflowed)
        return;
    // Counted over the whole run, so output read line by line is capped too.
    _received += data.size();
    if (_received > _outputCap) {
        _overflowed = true;
        killGroup();
        return;
    }
    buffer.append(data);
}

void ToolProcess::drain() {
    collect(_out, _process.readAllStandardOutput());
    collect(_err, _process.readAllStandardError());
}

void ToolProcess::throwIfOverflowed() const {
    if (_overflowed) {
        throw ToolRunError(ToolRunError::Kind::OutputTooLarge,
                           QCoreApplication::translate(
                               "ToolProcess", "%1 printed more than %2 MiB; its output was discarded.")
                               .arg(QFileInfo(_program).fileName())
                               .arg(_outputCap / (1024.0 * 1024.0), 0, 'g', 3));
    }
}

void ToolProcess::killGroup() {
    // Before the leader is reaped, so its id still names this group.
    if (const qint64 pid = _process.processId(); pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    _process.kill();
}

QCoro::Task<> ToolProcess::killAndReap() {
    killGroup();
    while (running())
        co_await _activity.wait();
}

QCoro::Task<std::optional<QByteArray>> ToolProcess::readLine() {
    // Lines already buffered are handed out before the overflow flag is looked at, so a reader
    // gets the complete lines that came before the cap was crossed.
    for (;;) {
        const qsizetype end = _out.indexOf('\n');
        if (end >= 0) {
            QByteArray line = _out.left(end);
            _out.remove(0, end + 1);
            co_return line;
        }
        if (_overflowed) {
            co_await killAndReap();
            throwIfOverflowed();
        }
        // The process can end with output still unread in QProcess, so it is drained before the
        // end is reported. An overflow met here is raised by the next readLine() or by finish().
        if (!running()) {
            drain();
            if (_out.contains('\n'))
                continue;
            if (_out.isEmpty())
                co_return std::nullopt;
            co_return std::exchange(_out, {});
        }
        co_await _activity.wait();
    }
}

QCoro::Task<ToolOutput> ToolProcess::finish(std::chrono::milliseconds limit) {
    if (limit > kNoLimit)
        _deadline.start(limit);
    while (running() && !_timedOut && !_overflowed)
        co_await _activity.wait();
    // Stopped first, so the timer cannot fire while the killed process is being reaped.
    _deadline.stop();
    // Still running here means a limit was hit. A tool that ended just as its time ran out counts
    // as finished.
    if (running()) {
        co_await killAndReap();
        if (!_overflowed) {
            throw ToolRunError(ToolRunError::Kind::TimedOut,
                               QCoreApplication::translate("ToolProcess", "%1 did not finish within %2 s.")
                                   .arg(QFileInfo(_program).fileName())
                                   .arg(limit.count() / 1000.0, 0, 'g', 3));
        }
    }
    drain();
    throwIfOverflowed();
    // QProcess gives a meaningful exit code only after a normal exit.
    const int code = _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
    co_return ToolOutput{code, std::exchange(_out, {}), std::exchange(_err, {})};
}
