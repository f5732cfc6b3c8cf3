#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

// One program per desktop session. The first start claims a name on the session
// bus; a later start hands its command line to the holder of that name and ends.
// Without a session bus (or when the holder does not answer) each start stands
// alone.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvanel.Instance")

public:
    enum class Role {
        // This process holds the name and receives later starts' arguments.
        primary,
        // Another process took the arguments; this one should end.
        handedOver,
        // No bus, or no answer: this process runs on its own.
        alone,
    };

    static const QString kServiceName;
    static const QString kObjectPath;

    explicit SingleInstance(QDBusConnection bus, QObject* parent = nullptr);

    // Claims the name or hands `arguments` (the program first) to its holder,
    // with local paths made absolute against `workingDirectory`.
    Role claim(const QStringList& arguments, const QString& workingDirectory);
    // Hands `arguments` to a running program over a connection of its own, which
    // needs only a core application: a second start ends before it connects to the
    // display. False when no program runs or it does not answer.
    static bool handOverEarly(const QStringList& arguments, const QString& workingDirectory);
    Role role() const { return _role; }

    // Arguments received so far go to `handler` at once, later ones as they come.
    void deliverTo(std::function<void(const QStringList&)> handler);

    // `arguments` with every local path made absolute against `directory`: the
    // receiving process has a working directory of its own.
    static QStringList withAbsolutePaths(const QStringList& arguments, const QString& directory);

public slots:
    // The bus method a later start calls.
    Q_SCRIPTABLE void Open(const QStringList& arguments);

private:
    static bool handOver(const QDBusConnection& bus, const QStringList& arguments,
                         const QString& workingDirectory);

    QDBusConnection _bus;
    Role _role = Role::alone;
    QList<QStringList> _pending;
    std::function<void(const QStringList&)> _handler;
};
