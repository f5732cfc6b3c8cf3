#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

// The desktop's light/dark preference, read from the freedesktop settings portal
// (org.freedesktop.appearance color-scheme) and followed while the program runs.
// Without a portal (no session bus, no portal service) the preference is light.
class ColorSchemePreference : public QObject {
    Q_OBJECT

public:
    explicit ColorSchemePreference(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);

    bool prefersDark() const { return _prefersDark; }

signals:
    void prefersDarkChanged(bool dark);

private slots:
    void onSettingChanged(const QDBusMessage& message);

private:
    void apply(const QVariant& value);

    QDBusConnection _bus;
    bool _prefersDark = false;
};
