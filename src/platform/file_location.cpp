#include "platform/file_location.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// An opener still running after this is showing the folder (some run the file
// manager in the foreground).
constexpr std::chrono::milliseconds kOpenerAnswer{3000};
// xdg-open's exit code when no program for the folder could be found.
constexpr int kNothingToOpenWith = 3;

QString noFileManagerText() {
    return QCoreApplication::translate("FileLocation", "no file manager is available");
}

bool showInFileManager(const QString& path) {
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // Sent without waiting for the reply, as a started program is not waited for.
    return bus.send(call);
}

} // namespace

QCoro::Task<std::optional<QString>> showFileInFolder(QString path) {
    if (showInFileManager(path))
        co_return std::nullopt;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        co_return noFileManagerText();
    // Not owned by the call: a file manager run by the opener outlives it.
    auto* process = new QProcess();
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Built before the wait: g++ 12 cannot keep a braced list across co_await.
    const QStringList arguments{QFileInfo(path).absolutePath()};
    if (!co_await qCoro(process).start(opener, arguments)) {
        const QString error = process->errorString();
        process->deleteLater();
        co_return QCoreApplication::translate("FileLocation", "%1 could not be started: %2")
            .arg(opener, error);
    }
    if (!co_await qCoro(process).waitForFinished(kOpenerAnswer)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        co_return std::nullopt;
    }
    process->deleteLater();
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
        co_return std::nullopt;
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == kNothingToOpenWith)
        co_return noFileManagerText();
    co_return QCoreApplication::translate("FileLocation", "%1 ended with code %2")
        .arg(opener)
        .arg(process->exitCode());
}
