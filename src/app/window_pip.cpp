/*
 * Turns the window into a small one that stays on top, and back. Minimising or losing focus with a
 * video on screen starts the first change; a restore event, exit() or close() starts the second.
 * Both are coroutines that wait for each window step. While _busy is set, focus and restore events
 * start nothing, and the navigation's windowPipActive tells which mode holds.
 */
#include "app/window_pip.h"

#include "app/app_navigation.h"
#include "app/log_categories.h"
#include "app/playback_orchestrator.h"
#include "platform/desktop_window.h"
#include "support/async.h"

#include <QDebug>
#include <QWindow>

WindowPip::WindowPip(AppNavigation& navigation, PlaybackOrchestrator& playback, QObject* parent)
    : QObject(parent)
    , _navigation(navigation)
    , _playback(playback) {}

void WindowPip::attach(QWindow* window) {
    _window = new DesktopWindow(window, this);
    connect(_window, &DesktopWindow::minimized, this, &WindowPip::onWindowMinimize);
    connect(_window, &DesktopWindow::focusLost, this, &WindowPip::onWindowBlur);
    connect(_window, &DesktopWindow::restored, this, &WindowPip::onWindowRestore);
}

QRect WindowPip::cornerBounds(const QRect& area) {
    // QRect::right() is left + width - 1, hence the + 1. In an area of 1920x1080 at 0,0, a size of
    // 400x225 would start at 1520,855 and end flush with the corner. An area smaller than kSize
    // shrinks the result.
    const QSize size = kSize.boundedTo(area.size());
    return QRect(area.right() + 1 - size.width(), area.bottom() + 1 - size.height(), size.width(),
                 size.height());
}

bool WindowPip::_hasVideo() const {
    return _playback.player() && _playback.hasCurrentVideo();
}

bool WindowPip::_videoOnScreen() const {
    return _navigation.section() == AppNavigation::Player || _navigation.pipActive();
}

void WindowPip::onWindowMinimize() {
    if (_hasVideo() && _videoOnScreen() && !_navigation.windowPipActive())
        corvanel::detach(enterWindowPip(), lcPip, "[PiP] Entering the window mode failed:");
}

void WindowPip::onWindowBlur() {
    // Losing focus counts only while the video plays; minimising takes a paused one along too.
    if (!_busy && !_navigation.windowPipActive() && _hasVideo() && _videoOnScreen() &&
        _playback.player()->playing())
        corvanel::detach(enterWindowPip(), lcPip, "[PiP] Entering the window mode failed:");
}

void WindowPip::onWindowRestore() {
    if (_navigation.windowPipActive() && !_busy)
        exit();
}

QCoro::Task<> WindowPip::enterWindowPip() {
    if (_navigation.windowPipActive() || _busy || !_hasVideo() || !_window)
        co_return;
    if (!_window->keepsWindowsOnTop()) {
        if (!_refusalLogged)
            qCInfo(lcPip).noquote() << "[PiP] The window manager keeps no window on top; "
                                       "the floating view stays in the window";
        _refusalLogged = true;
        co_return;
    }
    // The event loop runs during each wait, so this object or the window may be gone afterwards;
    // both are looked at again before their next use.
    const QPointer<WindowPip> self = this;
    const QPointer<DesktopWindow> window = _window;
    _setBusy(true);
    // Read before restoreNormal() ends the maximised state; the bounds are read after it, so they
    // are those of the normal window.
    _savedMaximized = window->maximized();
    co_await window->restoreNormal();
    if (!self || !window)
        co_return;
    _savedWindowBounds = window->bounds();
    // From here on the window has the small shape.
    _navigation.setWindowPipActive(true);
    co_await window->setDecorated(false);
    // Lowered ahead of the bounds, since a larger minimum could hold the window above the small
    // size.
    if (window)
        co_await window->setMinimumSize(kMinimumSize.boundedTo(window->screenArea().size()));
    if (window)
        co_await window->setBounds(cornerBounds(window->screenArea()));
    if (window)
        co_await window->setAlwaysOnTop(true);
    if (window)
        co_await window->setInTaskbar(false);
    if (window)
        co_await window->show();
    if (self)
        _setBusy(false);
}

QCoro::Task<> WindowPip::exitWindowPip() {
    if (!_navigation.windowPipActive() || !_window)
        co_return;
    const QPointer<WindowPip> self = this;
    const QPointer<DesktopWindow> window = _window;
    _setBusy(true);
    co_await window->setAlwaysOnTop(false);
    if (window)
        co_await window->setInTaskbar(true);
    if (window)
        co_await window->setDecorated(true);
    if (window)
        co_await window->setMinimumSize(kNormalMinimumSize);
    if (window) {
        // The centred default serves only when no bounds were saved.
        QRect normal(QPoint(), kNormalSize);
        normal.moveCenter(window->screenArea().center());
        co_await window->setBounds(_savedWindowBounds.value_or(normal));
    }
    // The normal bounds are set first even for a maximised window, so that it has them to return
    // to later.
    if (window && _savedMaximized)
        co_await window->showMaximized();
    else if (window)
        co_await window->show();
    if (window)
        co_await window->focus();
    if (!self)
        co_return;
    _setBusy(false);
    // Cleared only after the last window step: a minimise or focus event during the steps still
    // finds the mode on and doesn't enter it again.
    _navigation.setWindowPipActive(false);
    if (_playback.hasCurrentVideo() && !_navigation.pipActive())
        _navigation.showPlayer();
}

void WindowPip::exit() {
    corvanel::detach(exitWindowPip());
}

void WindowPip::close() {
    // Comes first because exitWindowPip() looks at the current video at its end to decide whether
    // to show the player.
    _playback.exitPlayer();
    exit();
}

void WindowPip::startMove() {
    if (_navigation.windowPipActive() && !_busy && _window)
        _window->startMove();
}

void WindowPip::_setBusy(bool busy) {
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
}
