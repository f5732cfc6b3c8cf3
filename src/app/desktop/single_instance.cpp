#include "app/desktop/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <utility>

const QString SingleInstance::kServiceName = QStringLiteral("org.corvanel.Corvanel");
const QString SingleInstance::kObjectPath = QStringLiteral("/org/corvanel/Corvanel");

namespace {
// A hand-over waits this long for the running program before starting alone.
constexpr int kHandOverTimeoutMs = 3000;
} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus)) {}

SingleInstance::Role SingleInstance::claim(const QStringList& arguments, const QString& workingDirectory) {
    _role = Role::alone;
    QDBusConnectionInterface* names = _bus.isConnected() ? _bus.interface() : nullptr;
    if (!names)
        return _role;
    // The object is there before the name, so no caller ever finds the name without it.
    if (!_bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots))
        return _role;
    const auto reply = names->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        _role = Role::primary;
        return _role;
    }
    _bus.unregisterObject(kObjectPath);
    // Another start holds the name (two starts at once, or the early hand-over
    // found no one yet).
    _role = handOver(_bus, arguments, workingDirectory) ? Role::handedOver : Role::alone;
    return _role;
}

bool SingleInstance::handOver(const QDBusConnection& bus, const QStringList& arguments,
                              const QString& workingDirectory) {
    QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names || !names->isServiceRegistered(kServiceName))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kServiceName, kObjectPath, QStringLiteral("org.corvanel.Instance"), QStringLiteral("Open"));
    call << withAbsolutePaths(arguments, workingDirectory);
    const QDBusMessage answer = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return true;
    qDebug().noquote() << "[SingleInstance] The running program did not answer; starting alone:"
                       << answer.errorMessage();
    return false;
}

bool SingleInstance::handOverEarly(const QStringList& arguments, const QString& workingDirectory) {
    const QString name = QStringLiteral("corvanel-hand-over");
    bool handed = false;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        handed = handOver(bus, arguments, workingDirectory);
    }
    QDBusConnection::disconnectFromBus(name);
    return handed;
}

void SingleInstance::deliverTo(std::function<void(const QStringList&)> handler) {
    _handler = std::move(handler);
    for (const QStringList& arguments : std::exchange(_pending, {}))
        _handler(arguments);
}

void SingleInstance::Open(const QStringList& arguments) {
    // Acted on after the reply has gone, so the caller can end at once.
    QTimer::singleShot(0, this, [this, arguments] {
        if (_handler)
            _handler(arguments);
        else
            _pending.append(arguments);
    });
}

QStringList SingleInstance::withAbsolutePaths(const QStringList& arguments, const QString& directory) {
    QStringList result;
    const QDir base(directory);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // As on the command line, an existing file is a file even when it reads like a link.
        const bool plainPath =
            i > 0 && !argument.isEmpty() && !argument.startsWith(QLatin1String("--")) &&
            (QUrl(argument).scheme().isEmpty() || QFileInfo::exists(base.absoluteFilePath(argument)));
        result.append(plainPath ? QDir::cleanPath(base.absoluteFilePath(argument)) : argument);
    }
    return result;
}
