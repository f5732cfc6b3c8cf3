/*
 * Turns media key presses on one window into signals. The event filter hands each key code to
 * handleKey, which emits at once for next, previous, stop and volume. Play/pause presses only
 * raise a count and start a single-shot timer; the count becomes an action when the timer runs
 * out.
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

void MediaKeys::unwatch() {
    if (_window)
        _window->removeEventFilter(this);
    _window.clear();
}

void MediaKeys::cancel() {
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
    switch (key) {
    case Qt::Key_MediaNext:
        emit nextRequested();
        return true;
    case Qt::Key_MediaPrevious:
        emit previousRequested(false);
        return true;
    case Qt::Key_MediaStop:
        emit stopRequested();
        return true;
    case Qt::Key_VolumeUp:
        emit volumeStepRequested(1);
        return true;
    case Qt::Key_VolumeDown:
        emit volumeStepRequested(-1);
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        ++_presses;
        // Starting a running timer restarts it, so the window is measured from the latest press
        // and a quick series is judged only once it pauses.
        _timer.start();
        return true;
    default:
        return false;
    }
}

void MediaKeys::_onPressWindowEnd() {
    // The count is back at 0 before a signal goes out, so a press handled inside a slot begins a
    // new series.
    const int presses = std::exchange(_presses, 0);
    if (presses == 1)
        emit playPauseRequested();
    else if (presses == 2)
        emit nextRequested();
    else if (presses >= 3)
        emit previousRequested(true);
}
