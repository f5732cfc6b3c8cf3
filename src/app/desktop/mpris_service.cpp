/*
 * Makes both adaptors children of the service, registers the object and then takes a bus name, so
 * whoever finds the name finds the player too. Stopping early leaves the stored name empty. The
 * destructor gives back only a name that was taken.
 */
#include "app/desktop/mpris_service.h"

#include "app/desktop/mpris_player.h"
#include "app/desktop/mpris_root.h"
#include "app/log_categories.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDebug>

const QString MprisService::kServiceName = QStringLiteral("org.mpris.MediaPlayer2.corvanel");

MprisService::MprisService(QDBusConnection bus, VideoPlayerAppState& root, QWindow* window, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus)) {
    // ExportAdaptors offers the adaptors found among this object's children, so both are made
    // before the object is registered; they are deleted with it.
    new MprisRoot(this, window);
    new MprisPlayer(this, root, _bus);
    if (!_bus.isConnected())
        return;
    if (!_bus.registerObject(MprisPlayer::kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcMpris).noquote() << "[MPRIS] Cannot offer the player:" << _bus.lastError().message();
        return;
    }
    // For process 4321 the second name ends in `.instance4321`; it is tried only when the plain
    // name was refused.
    for (const QString& name : {kServiceName, kServiceName + QStringLiteral(".instance") +
                                                  QString::number(QCoreApplication::applicationPid())}) {
        if (_bus.registerService(name)) {
            _serviceName = name;
            return;
        }
    }
    qCWarning(lcMpris).noquote() << "[MPRIS] No bus name for the player:" << _bus.lastError().message();
}

MprisService::~MprisService() {
    if (!_serviceName.isEmpty())
        _bus.unregisterService(_serviceName);
    _bus.unregisterObject(MprisPlayer::kObjectPath);
}
