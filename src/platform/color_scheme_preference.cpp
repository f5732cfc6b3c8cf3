/*
 * Keeps a dark-or-light flag in step with the desktop's settings portal. The constructor
 * subscribes to changes and then asks for the current value; both routes end in apply(), which
 * unwraps the value and signals only a real change. Until an answer comes, or if the call fails,
 * the flag keeps its value, which starts as light.
 */
#include "platform/color_scheme_preference.h"

#include "platform/desktop_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Portal answers arrive wrapped in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
    // Each pass peels one layer, either a QDBusVariant or a still marshalled QDBusArgument; a
    // plain value ends the loop early.
    for (int depth = 0; depth < 3; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            QDBusVariant inner;
            value.value<QDBusArgument>() >> inner;
            value = inner.variant();
        } else
            break;
    }
    return value;
}
} // namespace

ColorSchemePreference::ColorSchemePreference(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , _bus(bus) {
    if (!_bus.isConnected())
        return;
    // Subscribed before the read is sent, so a change made in between is not missed.
    _bus.connect(DesktopPortal::service, DesktopPortal::path, kSettingsInterface,
                 QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       kSettingsInterface, QStringLiteral("Read"));
    call << kGroup << kKey;
    // Asked asynchronously so that a slow or activating portal never delays the window.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call, 2000), this);
    // With this object as context and as the watcher's parent, the handler cannot run once the
    // object is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QVariant> reply = *w;
        if (!reply.isError())
            apply(reply.value());
        w->deleteLater();
    });
}

void ColorSchemePreference::onSettingChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    // The signal also reports other settings, so group and key must match; the size test comes
    // first because at() needs a valid index.
    if (args.size() == 3 && args.at(0).toString() == kGroup && args.at(1).toString() == kKey)
        apply(args.at(2));
}

void ColorSchemePreference::apply(const QVariant& value) {
    // 1 = prefer dark; 0 (no preference) and 2 (prefer light) mean light.
    const bool dark = unwrap(value).toUInt() == 1;
    // A first answer of "light" equals the initial value and emits nothing.
    if (dark == _prefersDark)
        return;
    // Stored before the signal, so a slot that calls prefersDark() reads the new value.
    _prefersDark = dark;
    emit prefersDarkChanged(dark);
}
