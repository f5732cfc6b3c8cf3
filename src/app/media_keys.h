#pragma once

#include "app/playback/player_actions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QWindow;

// The keyboard's media keys, read from the key events of one window, as the
// actions of the player's action table. Play/pause presses are counted over a
// short window first: one toggles, two act as next track, three or more as
// previous track back to the start. Keys are taken only while enabled (once there
// is a player).
class MediaKeys : public QObject {
    Q_OBJECT

public:
    explicit MediaKeys(std::chrono::milliseconds pressWindow, QObject* parent = nullptr);
    ~MediaKeys() override;

    void setEnabled(bool enabled) { _enabled = enabled; }
    // Reads the key presses `window` receives; a taken key goes no further.
    void watch(QWindow* window);
    // Stops reading the window's key presses.
    void unwatch();
    // Drops a pending count of play/pause presses.
    void cancel();

    // A play/pause, next, previous, stop or volume key. Returns whether the key is
    // taken; others are left to the window.
    bool handleKey(int key);
    int pendingPresses() const { return _presses; }
    bool counting() const { return _timer.isActive(); }

signals:
    void triggered(PlayerActions::Action action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onPressWindowEnd();

    bool _enabled = false;
    int _presses = 0;
    QTimer _timer;
    QPointer<QWindow> _window;
};
