/*
 * Keeps the navigation state and announces its changes. The public moves go through two private
 * setters that emit only on a real change, so repeating a move is harmless. The last section other
 * than the player is remembered as the place minimizing or leaving returns to.
 */
#include "app/app_navigation.h"

AppNavigation::AppNavigation(QObject* parent)
    : QObject(parent) {}

void AppNavigation::setHomeSection(int homeSection) {
    if (homeSection == _homeSection)
        return;
    _homeSection = homeSection;
    emit homeSectionChanged();
}

void AppNavigation::navigate(int target, bool videoPlaying) {
    // Read before the section changes below, since afterwards the old section is gone.
    const bool leavingPlayer = _section == Player && target != Player;
    const bool toFloatingView = leavingPlayer && videoPlaying;
    _setSection(target);
    // The player is never stored here, otherwise returning from it would lead back to it.
    if (target != Player && target != _lastSection) {
        _lastSection = target;
        emit lastSectionChanged();
    }
    // From the player to History with a video playing, the section and last section become 2 and
    // the floating view opens. A move between library sections leaves that view as it was.
    if (toFloatingView)
        _setPipActive(true);
    else if (target == Player)
        _setPipActive(false);
    // Sent last, so receivers already see the new section and floating view state.
    if (leavingPlayer)
        emit playerLeft(toFloatingView);
}

void AppNavigation::minimizePlayer() {
    const bool leavingPlayer = _section == Player;
    _setSection(_lastSection);
    _setPipActive(true);
    if (leavingPlayer)
        emit playerLeft(true);
}

void AppNavigation::showPlayer() {
    _setSection(Player);
    _setPipActive(false);
}

void AppNavigation::leavePlayer() {
    _setPipActive(false);
    _setSection(_lastSection);
}

void AppNavigation::setWindowPipActive(bool active) {
    if (active == _windowPipActive)
        return;
    _windowPipActive = active;
    emit windowPipActiveChanged();
}

QString AppNavigation::screenFor(int section, bool hasVideo, bool hasPlayer) {
    switch (section) {
    case Favorites:
        return QStringLiteral("favorites");
    case History:
        return QStringLiteral("history");
    case WatchLater:
        return QStringLiteral("watchLater");
    case Playlists:
        return QStringLiteral("playlists");
    case Settings:
        return QStringLiteral("settings");
    case Player:
        if (!hasVideo)
            return QStringLiteral("noVideo");
        return hasPlayer ? QStringLiteral("player") : QStringLiteral("playerLoading");
    default:
        return QStringLiteral("home");
    }
}

int AppNavigation::librarySection(int section) {
    return section >= Home && section <= Settings ? section : Home;
}

void AppNavigation::_setSection(int section) {
    if (section == _section)
        return;
    _section = section;
    emit sectionChanged();
}

void AppNavigation::_setPipActive(bool active) {
    if (active == _pipActive)
        return;
    _pipActive = active;
    emit pipActiveChanged();
}
