#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QWindow;

// The window manager's side of one top-level window: its state, bounds, frame,
// stacking and taskbar entry, and the events the window manager sends it (minimised,
// restored, focus lost to another program). Each change is awaited until the window
// reports it (checked every few milliseconds), or for at most a second when the
// window manager ignores it.
class DesktopWindow : public QObject {
    Q_OBJECT

public:
    explicit DesktopWindow(QWindow* window, QObject* parent = nullptr);

    // Whether the window manager keeps a window above the others: under X11 a
    // running window manager announcing _NET_WM_STATE_ABOVE; never elsewhere.
    bool keepsWindowsOnTop() const;

    QRect bounds() const;
    // Maximised, or it was when it got minimised.
    bool maximized() const { return _maximized; }
    // The area of the screen holding the window, without panels.
    QRect screenArea() const;

    // Back to the normal state, out of minimised and maximised, at the bounds the
    // window manager kept for it.
    QCoro::Task<> restoreNormal();
    QCoro::Task<> setDecorated(bool decorated);
    QCoro::Task<> setMinimumSize(QSize size);
    QCoro::Task<> setBounds(QRect bounds);
    QCoro::Task<> setAlwaysOnTop(bool onTop);
    QCoro::Task<> setInTaskbar(bool inTaskbar);
    QCoro::Task<> show();
    QCoro::Task<> showMaximized();
    QCoro::Task<> focus();
    // Hands the window to the window manager to move with the pointer while its
    // first button is held, as a drag on a title bar does; the release ends it.
    // False when there is no such window manager or the button is already up.
    bool startMove();

signals:
    void minimized();
    void restored();
    // The focus moved from this window to no window of this program.
    void focusLost();

private:
    // Resumes once `done` holds, or after the settle time.
    QCoro::Task<> _settle(std::function<bool()> done);
    void _setFlag(Qt::WindowType flag, bool on);

    QPointer<QWindow> _window;
    Qt::WindowStates _lastState;
    bool _maximized = false;
};
