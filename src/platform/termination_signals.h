#pragma once

#include <QObject>
#include <QSocketNotifier>

// SIGTERM and SIGINT as a Qt signal on the thread that made the object, so that
// the program ends through its event loop (saving what it must) rather than at
// once. The handler only writes a byte to a socket pair; a notifier reads it.
// One instance at a time; the default handling returns when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (false when the socket pair failed).
    bool isActive() const { return _notifier != nullptr; }

signals:
    // SIGTERM or SIGINT arrived (once per signal).
    void received(int signalNumber);

private:
    void _read();

    QSocketNotifier* _notifier = nullptr;
};
