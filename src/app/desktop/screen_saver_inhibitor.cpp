/*
 * Turns a yes-or-no wish into Inhibit and UnInhibit calls on the bus. The wish, the call in flight
 * and the cookie are kept apart, because the answer comes later through the event loop and the
 * wish may have changed by then. When a cookie arrives, the wish of that moment decides whether it
 * is kept or handed back.
 */
#include "app/desktop/screen_saver_inhibitor.h"

#include "app/log_categories.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QPointer>

const QString ScreenSaverInhibitor::kServiceName = QStringLiteral("org.freedesktop.ScreenSaver");

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(ScreenSaverInhibitor::kServiceName, kPath,
                                          ScreenSaverInhibitor::kServiceName, method);
}
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus, QString reason, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus))
    , _reason(std::move(reason)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    _wanted = false;
    _release();
}

void ScreenSaverInhibitor::setWanted(bool wanted) {
    if (wanted == _wanted)
        return;
    _wanted = wanted;
    if (_wanted)
        _inhibit();
    else
        _release();
}

void ScreenSaverInhibitor::_inhibit() {
    // On, off and on again before the answer arrives sends one Inhibit, and its cookie is then
    // kept.
    if (_asking || _cookie || !_bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << _reason;
    _asking = true;
    // As a child of this object the watcher is deleted with it, so no answer reaches a destroyed
    // inhibitor.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        _asking = false;
        const QDBusPendingReply<quint32> reply = *finished;
        // The wish stays on after an error, so another setWanted(true) returns early; a new
        // attempt needs false first and then true.
        if (reply.isError()) {
            qCWarning(lcScreenSaver).noquote()
                << "[ScreenSaver] Cannot keep the screen on:" << reply.error().message();
            return;
        }
        _onCookie(reply.value());
    });
}

void ScreenSaverInhibitor::_onCookie(quint32 cookie) {
    _cookie = cookie;
    emit heldChanged();
    if (!_wanted)
        _release();
}

void ScreenSaverInhibitor::_release() {
    if (!_cookie)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    // The cookie is cleared before heldChanged goes out, so listeners already see held() as false.
    call << *std::exchange(_cookie, std::nullopt);
    // Sent without waiting for the answer; the service also drops the inhibitions
    // of a client that leaves the bus.
    _bus.send(call);
    emit heldChanged();
}
