/*
 * Creates the helpers that tie the program to the desktop session and feeds two of them. The
 * screen inhibitor follows the current player's playing state and the window's visibility, both of
 * which lead to _updateInhibition(). Command lines handed over by later starts raise the window,
 * show their notices and then go to the root to be opened.
 */
#include "app/desktop/desktop_integration.h"

#include "app/desktop/mpris_service.h"
#include "app/desktop/raise_window.h"
#include "app/desktop/screen_saver_inhibitor.h"
#include "app/desktop/session_end.h"
#include "app/desktop/single_instance.h"
#include "app/desktop/window_placement.h"
#include "app/video_player_app_state.h"
#include "player/media_engine.h"

#include <QCoreApplication>
#include <QWindow>

DesktopIntegration::DesktopIntegration(QDBusConnection bus, VideoPlayerAppState& root, QWindow& window,
                                       SingleInstance* instance, QObject* parent)
    : QObject(parent)
    , _root(root)
    , _window(&window)
    , _mpris(new MprisService(bus, root, &window, this))
    , _inhibitor(new ScreenSaverInhibitor(
          bus, QCoreApplication::translate("DesktopIntegration", "Playing a video"), this))
    , _placement(new WindowPlacement(window, root, std::chrono::milliseconds(400), this))
    , _sessionEnd(new SessionEnd(root, std::chrono::seconds(3), this)) {
    connect(root.playback(), &PlaybackOrchestrator::playerChanged, this, &DesktopIntegration::_followPlayer);
    // The picture-in-picture views live in this window, so its visibility covers them.
    connect(&window, &QWindow::visibilityChanged, this, &DesktopIntegration::_updateInhibition);
    // Called once by hand because a player may already exist, and playerChanged would not report
    // it.
    _followPlayer();
    if (instance) {
        // The window is held by a QPointer: once it is gone, the raise is skipped and the
        // arguments are still opened.
        instance->deliverTo([this](const HandOver& handed) {
            if (_window)
                raiseWindow(*_window);
            // One message at a time shows: all of them in one.
            if (!handed.notices.isEmpty())
                emit _root.showAppSnackBar(handed.notices.join(QLatin1Char(' ')));
            _root.openArguments(handed.arguments);
        });
    }
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::showWindow() {
    _placement->show();
}

void DesktopIntegration::_followPlayer() {
    MediaEngine* player = _root.playback()->player();
    if (player != _player) {
        // Without this a replaced player that lives on would keep triggering updates. A destroyed
        // one has already reset the QPointer, and Qt has dropped its connections.
        if (_player)
            disconnect(_player, nullptr, this, nullptr);
        _player = player;
        if (player)
            connect(player, &MediaEngine::playingChanged, this, &DesktopIntegration::_updateInhibition);
    }
    // Runs even when the player is unchanged, so the inhibitor is set from the current state after
    // each call.
    _updateInhibition();
}

void DesktopIntegration::_updateInhibition() {
    // A minimized window still counts as visible to Qt, so isVisible() alone would keep the screen
    // on for a video nobody sees.
    const bool inView = _window && _window->isVisible() && _window->visibility() != QWindow::Minimized;
    _inhibitor->setWanted(_player && _player->playing() && inView);
}
