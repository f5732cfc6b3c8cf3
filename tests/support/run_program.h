#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a helper program (xdotool, import) to its end and gives its trimmed output;
// empty when it does not end within the time.
inline QString runProgram(const QString& program, const QStringList& args, int timeoutMs = 20000) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
