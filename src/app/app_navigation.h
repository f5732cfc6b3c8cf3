#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Which section of the program is shown, the last library section, the home
// screen's sub-section and whether the floating picture-in-picture view is up as
// far as moving between sections decides it.
class AppNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")

public:
    enum Section {
        Home = 0,
        Favorites = 1,
        History = 2,
        WatchLater = 3,
        Playlists = 4,
        Settings = 5,
        Player = 6
    };
    Q_ENUM(Section)
    enum HomeSection { LocalStorage = 0, OnlineUrl = 1 };
    Q_ENUM(HomeSection)

    explicit AppNavigation(QObject* parent = nullptr);

    int section() const { return _section; }
    int lastSection() const { return _lastSection; }
    int homeSection() const { return _homeSection; }
    void setHomeSection(int homeSection);
    bool pipActive() const { return _pipActive; }
    bool windowPipActive() const { return _windowPipActive; }
    // A move through the queue keeps the section shown while either
    // picture-in-picture mode is up.
    bool keepsView() const { return _pipActive || _windowPipActive; }

    // Changes the section shown. Leaving the player while `videoPlaying` (a loaded
    // video with a player) moves the video to the floating view; `playerLeft`
    // tells which of the two happened.
    void navigate(int target, bool videoPlaying);
    // The player's minimise: the last section with the floating view over it.
    void minimizePlayer();
    // Shows the player full size, as a play that does not keep the view does.
    void showPlayer();
    // Back to the last section other than the player, with the floating view off
    // (the player was exited).
    void leavePlayer();
    // The floating view's close: the section stays.
    void hideFloatingView() { _setPipActive(false); }
    // Set while the window has the shape of the window picture-in-picture mode.
    void setWindowPipActive(bool active);

    // Which view a section shows: "home", "favorites", "history", "watchLater",
    // "playlists", "settings", and for the player "noVideo" (nothing loaded),
    // "playerLoading" (no player yet) or "player". Unknown sections show "home".
    static QString screenFor(int section, bool hasVideo, bool hasPlayer);
    // The library section a section screen shows: unknown sections show Home.
    static int librarySection(int section);
    // Every library section but the playlists offers to reload the library lists.
    static bool refreshable(int section) { return librarySection(section) != Playlists; }

signals:
    void sectionChanged();
    void lastSectionChanged();
    void homeSectionChanged();
    void pipActiveChanged();
    void windowPipActiveChanged();
    // After a move away from the player: `toFloatingView` when the video stays.
    void playerLeft(bool toFloatingView);

private:
    void _setSection(int section);
    void _setPipActive(bool active);

    int _section = Home;
    int _lastSection = Home;
    int _homeSection = LocalStorage;
    bool _pipActive = false;
    // Set by the window picture-in-picture mode.
    bool _windowPipActive = false;
};
