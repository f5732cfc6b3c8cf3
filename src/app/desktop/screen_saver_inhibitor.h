#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

// Keeps the screen from blanking and the machine from idling to sleep while
// wanted, through the freedesktop ScreenSaver service on the session bus
// (Inhibit/UnInhibit). Calls never block; a cookie that arrives after the wish
// ended is handed back at once. Without the service nothing happens.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT

public:
    static const QString kServiceName;

    ScreenSaverInhibitor(QDBusConnection bus, QString reason, QObject* parent = nullptr);
    // Releases a held inhibition.
    ~ScreenSaverInhibitor() override;

    void setWanted(bool wanted);
    bool wanted() const { return _wanted; }
    // Whether the service granted an inhibition that is still held.
    bool held() const { return _cookie.has_value(); }

signals:
    void heldChanged();

private:
    void _inhibit();
    void _release();
    void _onCookie(quint32 cookie);

    QDBusConnection _bus;
    QString _reason;
    bool _wanted = false;
    // An Inhibit call is on its way.
    bool _asking = false;
    std::optional<quint32> _cookie;
};
