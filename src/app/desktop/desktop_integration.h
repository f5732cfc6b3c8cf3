#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

class MediaEngine;
class MprisService;
class QWindow;
class ScreenSaverInhibitor;
class SessionEnd;
class SingleInstance;
class VideoPlayerAppState;
class WindowPlacement;

// The program's part in the desktop session once its window exists: the MPRIS
// player, the command lines of later starts, the screen kept on while a video
// plays in view, the window's place across starts, and the position kept when
// the program or the session ends.
class DesktopIntegration : public QObject {
    Q_OBJECT

public:
    // `instance` may be null (no hand-over of later starts).
    DesktopIntegration(QDBusConnection bus, VideoPlayerAppState& root, QWindow& window,
                       SingleInstance* instance, QObject* parent = nullptr);
    ~DesktopIntegration() override;

    // Shows the window at its remembered place.
    void showWindow();

private:
    void _followPlayer();
    void _updateInhibition();

    VideoPlayerAppState& _root;
    QPointer<QWindow> _window;
    QPointer<MediaEngine> _player;
    MprisService* _mpris;
    ScreenSaverInhibitor* _inhibitor;
    WindowPlacement* _placement;
    SessionEnd* _sessionEnd;
};
