#pragma once

#include <QDBusConnection>
#include <QObject>

class QWindow;
class VideoPlayerAppState;

// The program as an MPRIS player on the session bus
// (org.mpris.MediaPlayer2.corvanel): the root and Player interfaces on
// /org/mpris/MediaPlayer2. A second program running alone takes a name with its
// process id, as MPRIS asks. Without a bus nothing is offered.
class MprisService : public QObject {
    Q_OBJECT

public:
    static const QString kServiceName;

    MprisService(QDBusConnection bus, VideoPlayerAppState& root, QWindow* window, QObject* parent = nullptr);
    ~MprisService() override;

    // The bus name taken; empty when none could be.
    QString serviceName() const { return _serviceName; }

private:
    QDBusConnection _bus;
    QString _serviceName;
};
