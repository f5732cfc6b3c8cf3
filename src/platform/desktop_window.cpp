#include "platform/desktop_window.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// How long a change may take to show before the next step goes ahead regardless.
constexpr auto kSettleTime = std::chrono::milliseconds(1000);
constexpr auto kSettleCheck = std::chrono::milliseconds(10);

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                    &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window property of the given type; empty when it is missing.
std::vector<uint32_t> windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                     xcb_atom_t type) {
    const auto cookie = xcb_get_property(c, 0, window, name, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Whether a running window manager announces `feature` (an atom of _NET_SUPPORTED).
bool windowManagerSupports(xcb_connection_t* c, const char* feature) {
    // A running window manager names its check window on the root and on itself.
    const xcb_window_t root = rootWindow(c);
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> wm = windowProperty(c, root, check, XCB_ATOM_WINDOW);
    if (wm.empty() || windowProperty(c, wm.front(), check, XCB_ATOM_WINDOW) != wm)
        return false;
    const std::vector<uint32_t> supported = windowProperty(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), atom(c, feature)) != supported.end();
}

} // namespace

DesktopWindow::DesktopWindow(QWindow* window, QObject* parent)
    : QObject(parent)
    , _window(window)
    , _lastState(window->windowStates())
    , _maximized(_lastState.testFlag(Qt::WindowMaximized)) {
    connect(window, &QWindow::windowStateChanged, this, [this] {
        const Qt::WindowStates states = _window->windowStates();
        const bool wasMinimized = _lastState.testFlag(Qt::WindowMinimized);
        _lastState = states;
        // A minimised window may or may not still say it is maximised underneath.
        if (!states.testFlag(Qt::WindowMinimized))
            _maximized = states.testFlag(Qt::WindowMaximized);
        if (states.testFlag(Qt::WindowMinimized) && !wasMinimized)
            emit minimized();
        else if (wasMinimized && !states.testFlag(Qt::WindowMinimized))
            emit restored();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        // Focus lost to a window of this program (a dialog) is not focus lost.
        if (!focused && _window && !_window->isActive())
            emit focusLost();
    });
}

bool DesktopWindow::keepsWindowsOnTop() const {
    xcb_connection_t* c = x11Connection();
    return c && windowManagerSupports(c, "_NET_WM_STATE_ABOVE");
}

bool DesktopWindow::startMove() {
    xcb_connection_t* c = x11Connection();
    if (!c || !_window || !windowManagerSupports(c, "_NET_WM_MOVERESIZE"))
        return false;
    // A move asked for once the button is up would wait for a release that has come.
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr), &free);
    if (!pointer || !(pointer->mask & XCB_BUTTON_MASK_1))
        return false;
    // The press grabbed the pointer for this program through XInput 2, and the core
    // ungrab that Qt sends with the move does not end that grab. Held, it keeps the
    // window manager from grabbing the pointer, so the release that ends the move
    // never reaches it and the window follows the pointer until Escape.
    const std::unique_ptr<xcb_input_xi_get_client_pointer_reply_t, decltype(&free)> client(
        xcb_input_xi_get_client_pointer_reply(c, xcb_input_xi_get_client_pointer(c, XCB_WINDOW_NONE),
                                              nullptr),
        &free);
    if (client)
        xcb_input_xi_ungrab_device(c, XCB_CURRENT_TIME, client->deviceid);
    return _window->startSystemMove();
}

QRect DesktopWindow::bounds() const {
    return _window ? _window->geometry() : QRect();
}

QRect DesktopWindow::screenArea() const {
    QScreen* screen = _window ? _window->screen() : nullptr;
    return screen ? screen->availableGeometry() : QRect();
}

QCoro::Task<> DesktopWindow::restoreNormal() {
    if (!_window)
        co_return;
    const bool maximized = _maximized;
    const auto shows = [this, maximized] {
        // A window minimised from maximised comes back maximised.
        return _window->isExposed() && _window->windowStates().testFlag(Qt::WindowMaximized) == maximized;
    };
    if (_window->windowStates().testFlag(Qt::WindowMinimized)) {
        // A minimise asked for by the program itself is still on its way to the
        // window manager: let it arrive first, or it would hide the window again.
        co_await _settle([this] { return !_window->isExposed(); });
        if (!_window)
            co_return;
        _window->showNormal();
        co_await _settle(shows);
    }
    if (!_window || !maximized)
        co_return;
    const QRect maximizedBounds = _window->geometry();
    _window->showNormal();
    // The window manager puts the window back at its normal bounds.
    co_await _settle([this, maximizedBounds] {
        return !_window->windowStates().testFlag(Qt::WindowMaximized) &&
               _window->geometry() != maximizedBounds;
    });
}

QCoro::Task<> DesktopWindow::setDecorated(bool decorated) {
    _setFlag(Qt::FramelessWindowHint, !decorated);
    co_await _settle([this, decorated] { return _window->frameMargins().isNull() != decorated; });
}

QCoro::Task<> DesktopWindow::setMinimumSize(QSize size) {
    if (_window)
        _window->setMinimumSize(size);
    co_return;
}

QCoro::Task<> DesktopWindow::setBounds(QRect bounds) {
    if (!_window)
        co_return;
    _window->setGeometry(bounds);
    co_await _settle([this, bounds] { return _window->geometry() == bounds; });
}

QCoro::Task<> DesktopWindow::setAlwaysOnTop(bool onTop) {
    _setFlag(Qt::WindowStaysOnTopHint, onTop);
    co_return;
}

QCoro::Task<> DesktopWindow::setInTaskbar(bool inTaskbar) {
    xcb_connection_t* c = x11Connection();
    if (!c || !_window)
        co_return;
    // Qt has no flag for it: ask the window manager with a _NET_WM_STATE client message.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(_window->winId());
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = inTaskbar ? 0 : 1; // remove or add the states
    event.data.data32[1] = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    event.data.data32[2] = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    event.data.data32[3] = 1; // from an application
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

QCoro::Task<> DesktopWindow::show() {
    if (!_window)
        co_return;
    _window->show();
    co_await _settle([this] { return _window->isExposed(); });
}

QCoro::Task<> DesktopWindow::showMaximized() {
    if (!_window)
        co_return;
    _window->showMaximized();
    co_await _settle(
        [this] { return _window->isExposed() && _window->windowStates().testFlag(Qt::WindowMaximized); });
}

QCoro::Task<> DesktopWindow::focus() {
    if (!_window)
        co_return;
    _window->raise();
    _window->requestActivate();
    co_await _settle([this] { return _window->isActive(); });
}

void DesktopWindow::_setFlag(Qt::WindowType flag, bool on) {
    if (!_window || _window->flags().testFlag(flag) == on)
        return;
    // Qt passes the flags of a shown window on to the window manager at once.
    _window->setFlag(flag, on);
}

QCoro::Task<> DesktopWindow::_settle(std::function<bool()> done) {
    const QPointer<DesktopWindow> self = this;
    for (auto waited = std::chrono::milliseconds(0); waited < kSettleTime; waited += kSettleCheck) {
        if (!self || !_window || done())
            co_return;
        co_await QCoro::sleepFor(kSettleCheck);
    }
}
