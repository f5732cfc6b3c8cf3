#pragma once

#include <QByteArrayList>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

// What a later start handed to the running program: its arguments as the command
// line path takes them, and what to tell the user about those that could not come.
struct HandOver {
    QStringList arguments;
    QStringList notices;
};

// One program per desktop session. The first start claims a name on the session
// bus; a later start hands its command line to the holder of that name and ends.
// Without a session bus (or when the holder does not answer) each start stands
// alone.
//
// The arguments go as the bytes the later start was given, so a file name that is
// not valid text arrives as it is. A hand-over carries at most kMaxArguments
// arguments after the program's name and kMaxBytes of them; the rest is left out,
// by the sender and again by the receiver (a peer may send anything).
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
    static constexpr qsizetype kMaxArguments = 10'000;
    static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;

    explicit SingleInstance(QDBusConnection bus, QObject* parent = nullptr);

    // The process's arguments as it was given them: a name need not be valid text.
    static QByteArrayList commandLine(int argc, char** argv);
    // The working directory as the system names it.
    static QByteArray currentDirectory();

    // Claims the name or hands `arguments` (the program first) to its holder,
    // with local paths made absolute against `workingDirectory`.
    Role claim(const QByteArrayList& arguments, const QByteArray& workingDirectory);
    // Hands `arguments` to a running program over a connection of its own, which
    // needs only a core application: a second start ends before it connects to the
    // display. False when no program runs or it does not answer.
    static bool handOverEarly(const QByteArrayList& arguments, const QByteArray& workingDirectory);
    Role role() const { return _role; }

    // Hand-overs received so far go to `handler` at once, later ones as they come.
    void deliverTo(std::function<void(const HandOver&)> handler);

    // `arguments` with every local path made absolute against `directory`: the
    // receiving process has a working directory of its own.
    static QByteArrayList withAbsolutePaths(const QByteArrayList& arguments, const QByteArray& directory);

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    // The bus method a later start calls: the arguments and how many it left out.
    Q_SCRIPTABLE void OpenArguments(const QByteArrayList& arguments, uint leftOut);
    // The same as text, as starts of earlier versions call it.
    Q_SCRIPTABLE void Open(const QStringList& arguments);
    // NOLINTEND(readability-identifier-naming)

private:
    static bool handOver(const QDBusConnection& bus, const QByteArrayList& arguments,
                         const QByteArray& workingDirectory);
    void _receive(QByteArrayList arguments, qsizetype leftOut);

    QDBusConnection _bus;
    Role _role = Role::alone;
    QList<HandOver> _pending;
    std::function<void(const HandOver&)> _handler;
};
