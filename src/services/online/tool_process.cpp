#include "services/online/tool_process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <signal.h>
#include <unistd.h>

ToolRunError::ToolRunError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind) {}

ToolProcess::ToolProcess(QString program, QStringList arguments, qint64 outputCap)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_outputCap(outputCap) {
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this] {
        m_timedOut = true;
        m_activity.notify();
    });
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
        collect(m_out, m_process.readAllStandardOutput());
        m_activity.notify();
    });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] {
        collect(m_err, m_process.readAllStandardError());
        m_activity.notify();
    });
    QObject::connect(&m_process, &QProcess::finished, &m_process, [this] { m_activity.notify(); });
}

ToolProcess::~ToolProcess() {
    if (running()) {
        killGroup();
        m_process.waitForFinished(-1);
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
    m_process.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that killing the run also ends the helpers it started.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(m_program, m_arguments, QIODevice::ReadOnly);
    if (!m_process.waitForStarted()) {
        throw ToolRunError(ToolRunError::Kind::StartFailed,
                           QCoreApplication::translate("ToolProcess", "Could not start %1: %2")
                               .arg(QFileInfo(m_program).fileName(), m_process.errorString()));
    }
}

void ToolProcess::collect(QByteArray& buffer, const QByteArray& data) {
    if (m_overflowed)
        return;
    // Counted over the whole run, so output read line by line is capped too.
    m_received += data.size();
    if (m_received > m_outputCap) {
        m_overflowed = true;
        killGroup();
        return;
    }
    buffer.append(data);
}

void ToolProcess::drain() {
    collect(m_out, m_process.readAllStandardOutput());
    collect(m_err, m_process.readAllStandardError());
}

void ToolProcess::throwIfOverflowed() const {
    if (m_overflowed) {
        throw ToolRunError(ToolRunError::Kind::OutputTooLarge,
                           QCoreApplication::translate(
                               "ToolProcess", "%1 printed more than %2 MiB; its output was discarded.")
                               .arg(QFileInfo(m_program).fileName())
                               .arg(m_outputCap / (1024.0 * 1024.0), 0, 'g', 3));
    }
}

void ToolProcess::killGroup() {
    // Before the leader is reaped, so its id still names this group.
    if (const qint64 pid = m_process.processId(); pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    m_process.kill();
}

QCoro::Task<> ToolProcess::killAndReap() {
    killGroup();
    while (running())
        co_await m_activity.wait();
}

QCoro::Task<std::optional<QByteArray>> ToolProcess::readLine() {
    for (;;) {
        const qsizetype end = m_out.indexOf('\n');
        if (end >= 0) {
            QByteArray line = m_out.left(end);
            m_out.remove(0, end + 1);
            co_return line;
        }
        if (m_overflowed) {
            co_await killAndReap();
            throwIfOverflowed();
        }
        if (!running()) {
            drain();
            if (m_out.contains('\n'))
                continue;
            if (m_out.isEmpty())
                co_return std::nullopt;
            co_return std::exchange(m_out, {});
        }
        co_await m_activity.wait();
    }
}

QCoro::Task<ToolOutput> ToolProcess::finish(std::chrono::milliseconds limit) {
    if (limit > kNoLimit)
        m_deadline.start(limit);
    while (running() && !m_timedOut && !m_overflowed)
        co_await m_activity.wait();
    m_deadline.stop();
    if (running()) {
        co_await killAndReap();
        if (!m_overflowed) {
            throw ToolRunError(ToolRunError::Kind::TimedOut,
                               QCoreApplication::translate("ToolProcess", "%1 did not finish within %2 s.")
                                   .arg(QFileInfo(m_program).fileName())
                                   .arg(limit.count() / 1000.0, 0, 'g', 3));
        }
    }
    drain();
    throwIfOverflowed();
    const int code = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    co_return ToolOutput{code, std::exchange(m_out, {}), std::exchange(m_err, {})};
}
