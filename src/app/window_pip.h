#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRect>
#include <QSize>
#include <optional>

class AppNavigation;
class DesktopWindow;
class PlaybackOrchestrator;
class QWindow;

// The window picture-in-picture mode: the whole main window shrinks to a small
// borderless window that stays above the others in the bottom-right corner of its
// screen, showing only the video, and grows back to its old bounds. Entered when
// the window is minimised, or loses focus while a video plays, in the player
// section or the floating view; left when the window is restored.
//
// The mode flag itself is the navigation's windowPipActive: it is true whenever the
// window has the small shape, so whoever remembers the window's geometry can skip
// it. A change under way (busy) keeps the window events that the change itself
// causes from starting another.
class WindowPip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    // A window picture-in-picture change is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr QSize kSize{384, 216};
    static constexpr QSize kMinimumSize{240, 135};
    static constexpr QSize kNormalMinimumSize{900, 600};
    static constexpr QSize kNormalSize{1280, 800};

    WindowPip(AppNavigation& navigation, PlaybackOrchestrator& playback, QObject* parent = nullptr);

    // Follows the window manager's events of this window.
    void attach(QWindow* window);

    bool busy() const { return _busy; }
    const std::optional<QRect>& savedWindowBounds() const { return _savedWindowBounds; }

    // The small window's bounds: its size, or the screen area when that is smaller,
    // in the area's bottom-right corner.
    static QRect cornerBounds(const QRect& area);

    QCoro::Task<> enterWindowPip();
    QCoro::Task<> exitWindowPip();
    // The window view's way back: the full window, without waiting for it.
    Q_INVOKABLE void exit();
    // The window view's close: playback stops and the player section is left.
    Q_INVOKABLE void close();
    // A drag of the small window, handed to the window manager until the button
    // is released.
    Q_INVOKABLE void startMove();

    void onWindowMinimize();
    void onWindowBlur();
    void onWindowRestore();

signals:
    void busyChanged();

private:
    bool _hasVideo() const;
    bool _videoOnScreen() const;
    void _setBusy(bool busy);

    AppNavigation& _navigation;
    PlaybackOrchestrator& _playback;
    QPointer<DesktopWindow> _window;
    bool _busy = false;
    // The normal bounds; a maximised window is maximised again over them.
    std::optional<QRect> _savedWindowBounds;
    bool _savedMaximized = false;
    bool _refusalLogged = false;
};
