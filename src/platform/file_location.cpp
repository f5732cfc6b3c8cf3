/*
 * Hands the file to the file manager registered on the session bus so that it appears selected.
 * When the service is not registered or the message cannot be sent, the desktop's default handler
 * opens the containing folder instead, and an error text comes back only if that fails too.
 */
#include "platform/file_location.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

std::optional<QString> showFileInFolder(const QString& path) {
    const QUrl file = QUrl::fromLocalFile(path);
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service)) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{file.toString(QUrl::FullyEncoded)} << QString();
        // Sent without waiting for the reply, as a started program is not waited for.
        if (bus.send(call))
            return std::nullopt;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        return std::nullopt;
    return QStringLiteral("no file manager could be started for ") + path;
}
