/*
 * Filters one window's key presses and turns media keys into player actions. Play/pause presses
 * only raise a count and restart a timer, whose timeout turns the count into one action; other
 * media keys are emitted at once.
 */
#include "app/media_keys.h"

#include <QKeyEvent>
#include <QWindow>
#include <utility>

MediaKeys::MediaKeys(std::chrono::milliseconds pressWindow, QObject* parent)
    : QObject(parent) {
    _timer.setSingleShot(true);
    _timer.setInterval(pressWindow);
    connect(&_timer, &QTimer::timeout, this, &MediaKeys::_onPressWindowEnd);
}

MediaKeys::~MediaKeys() {
    unwatch();
}

void MediaKeys::watch(QWindow* window) {
    unwatch();
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

// Also clears the pointer, so a later event fails the comparison in eventFilter().
void MediaKeys::unwatch() {
    if (_window)
        _window->removeEventFilter(this);
    _window.clear();
}

void MediaKeys::cancel() {
    // Both must be reset: a count left behind would be added to the next press.
    _timer.stop();
    _presses = 0;
}

bool MediaKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event)->key());
    return false;
}

bool MediaKeys::handleKey(int key) {
    if (!_enabled)
        return false;
    const std::optional<PlayerActions::Action> action = PlayerActions::mediaKeyAction(key);
    if (!action)
        return false;
    if (*action != PlayerActions::Action::TogglePlay) {
        emit triggered(*action);
        return true;
    }
    ++_presses;
    // Starting a running timer restarts it, so the window runs from the last press. With 400 ms,
    // presses at 0 and 300 ms are settled at 700 ms.
    _timer.start();
    return true;
}

void MediaKeys::_onPressWindowEnd() {
    using enum PlayerActions::Action;
    // Zeroed before the signal, so a press made by a receiver starts a new count.
    const int presses = std::exchange(_presses, 0);
    if (presses == 1)
        emit triggered(TogglePlay);
    else if (presses == 2)
        emit triggered(NextOrForward);
    else if (presses >= 3)
        emit triggered(PreviousOrStart);
}
