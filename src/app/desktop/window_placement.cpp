/*
 * Restores the window's frame at the start and records later changes. show() takes `_current` from
 * the settings when the saved frame is usable. After that, move, resize and state signals lead to
 * _onWindowChanged(), which updates `_current` and restarts a timer. The timer, or hiding the
 * window while it runs, leads to _save(), the one place that writes the settings.
 */
#include "app/desktop/window_placement.h"

#include "app/app_settings.h"
#include "app/video_player_app_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {
// The part of a saved frame that must lie on one screen: about a title bar.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 40;

QRect frameOf(const WindowGeometry& g) {
    return QRect(g.x, g.y, g.width, g.height);
}

QList<QRect> availableScreens() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
} // namespace

WindowPlacement::WindowPlacement(QWindow& window, VideoPlayerAppState& root, std::chrono::milliseconds settle,
                                 QObject* parent)
    : QObject(parent)
    , _window(&window)
    , _root(root) {
    _settle.setSingleShot(true);
    _settle.setInterval(settle);
    connect(&_settle, &QTimer::timeout, this, &WindowPlacement::_save);
    for (auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&window, changed, this, &WindowPlacement::_onWindowChanged);
    connect(&window, &QWindow::windowStateChanged, this, &WindowPlacement::_onWindowChanged);
    // The last place is saved before the window goes, not only after the settle.
    connect(&window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && _settle.isActive()) {
            _settle.stop();
            _save();
        }
    });
}

bool WindowPlacement::reachable(const QRect& frame, const QList<QRect>& screens) {
    if (frame.width() <= 0 || frame.height() <= 0)
        return false;
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        // On a 1920 by 1080 screen at 0,0 a 1280 by 720 frame at 1820,0 shares 100 columns and
        // passes; at 1830,0 it shares 90 and fails. A frame smaller than the minimum must lie on
        // the screen with its full size.
        const QRect shared = frame.intersected(screen);
        return shared.width() >= std::min(kReachableWidth, frame.width()) &&
               shared.height() >= std::min(kReachableHeight, frame.height());
    });
}

void WindowPlacement::show() {
    const std::optional<WindowGeometry>& saved = _root.settings()->playbackSettings().windowGeometry;
    const bool usable = saved && reachable(frameOf(*saved), availableScreens());
    if (usable) {
        // Kept for a maximised start too: _onWindowChanged() then carries this normal frame along
        // instead of losing it.
        _current = saved;
        _window->setGeometry(frameOf(*saved));
    }
    // Set only after setGeometry(), so that restoring the place is not itself recorded as a
    // change.
    _shown = true;
    if (usable && saved->maximized)
        _window->showMaximized();
    else
        _window->show();
}

void WindowPlacement::_onWindowChanged() {
    if (!_shown || !_window || !_window->isVisible() || _root.navigation()->windowPipActive())
        return;
    const Qt::WindowStates states = _window->windowStates();
    if (states.testAnyFlags(Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    WindowGeometry next = _current.value_or(WindowGeometry{});
    next.maximized = states.testFlag(Qt::WindowMaximized);
    // A maximised window keeps the normal frame it returns to.
    if (!next.maximized) {
        const QRect frame = _window->geometry();
        next.x = frame.x();
        next.y = frame.y();
        next.width = frame.width();
        next.height = frame.height();
    }
    // reachable() would refuse a frame without a size at the next start, so the last good one is
    // kept.
    if (next.width <= 0 || next.height <= 0)
        return;
    _current = next;
    // Starting a running timer begins its wait anew, so the save comes only after the changes have
    // paused.
    _settle.start();
}

void WindowPlacement::_save() {
    // A window moved and put back before the timer fires matches the stored place, and nothing is
    // written.
    if (!_current || _root.settings()->playbackSettings().windowGeometry == _current)
        return;
    _root.settings()->changeSettings(
        _root.settings()->playbackSettings().copyWith({.windowGeometry = _current}));
}
