/*
 * Holds the shown section, the last library section and the floating-view flag, and turns each
 * request into changes of these. Moves go through _setSection and _setPipActive, which emit only
 * on a real change, so callers may set a value without checking it first. playerLeft comes after
 * both, so its listeners see the settled state.
 */
#include "app/app_navigation.h"

namespace {
bool isSection(int value) {
    return value >= AppNavigation::Home && value <= AppNavigation::Player;
}
} // namespace

AppNavigation::AppNavigation(QObject* parent)
    : QObject(parent) {}

void AppNavigation::setHomeSection(HomeSection homeSection) {
    if ((homeSection != LocalStorage && homeSection != OnlineUrl) || homeSection == _homeSection)
        return;
    _homeSection = homeSection;
    emit homeSectionChanged();
}

void AppNavigation::navigate(int target, bool videoPlaying) {
    // The range check works because the enum runs without gaps from 0 to 6; 7 or -1 becomes Home.
    const Section section = isSection(target) ? Section(target) : Home;
    // Read before _setSection overwrites _section.
    const bool leavingPlayer = _section == Player && section != Player;
    const bool toFloatingView = leavingPlayer && videoPlaying;
    _setSection(section);
    if (section != Player && section != _lastSection) {
        _lastSection = section;
        emit lastSectionChanged();
    }
    // A move between two library sections takes neither branch, so a floating view that is up
    // stays up.
    if (toFloatingView)
        _setPipActive(true);
    else if (section == Player)
        _setPipActive(false);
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

AppNavigation::Page AppNavigation::screenFor(Section section, bool hasVideo, bool hasPlayer) {
    switch (section) {
    case Home:
        return Page::Home;
    case Favorites:
        return Page::Favorites;
    case History:
        return Page::History;
    case WatchLater:
        return Page::WatchLater;
    case Playlists:
        return Page::Playlists;
    case Settings:
        return Page::Settings;
    case Player:
        if (!hasVideo)
            return Page::NoVideo;
        return hasPlayer ? Page::Player : Page::PlayerLoading;
    }
    return Page::Home;
}

void AppNavigation::_setSection(Section section) {
    if (section == _section)
        return;
    // Both derived values are taken before the assignment to tell whether they change. Playlists
    // to Player turns librarySection from 4 to 0 and refreshable from false to true, so all three
    // signals fire; Home to Player emits only sectionChanged.
    const Section shownBefore = librarySection();
    const bool refreshableBefore = refreshable();
    _section = section;
    emit sectionChanged();
    if (librarySection() != shownBefore)
        emit librarySectionChanged();
    if (refreshable() != refreshableBefore)
        emit refreshableChanged();
}

void AppNavigation::_setPipActive(bool active) {
    if (active == _pipActive)
        return;
    _pipActive = active;
    emit pipActiveChanged();
}
