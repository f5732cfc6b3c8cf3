#pragma once

#include <QObject>
#include <QQmlEngine>

// Which section of the program is shown, the last library section, the home
// screen's sub-section and whether the floating picture-in-picture view is up as
// far as moving between sections decides it.
class AppNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    // Page's values are named by their enum (AppNavigation.Page.Player): its names
    // repeat the sections'.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
    // The last section other than the player.
    Q_PROPERTY(Section lastSection READ lastSection NOTIFY lastSectionChanged)
    // The library section a section screen shows, and whether it offers a refresh.
    Q_PROPERTY(Section librarySection READ librarySection NOTIFY librarySectionChanged)
    Q_PROPERTY(bool refreshable READ refreshable NOTIFY refreshableChanged)
    Q_PROPERTY(HomeSection homeSection READ homeSection WRITE setHomeSection NOTIFY homeSectionChanged)
    // The floating view inside the window is shown.
    Q_PROPERTY(bool pipActive READ pipActive NOTIFY pipActiveChanged)
    // The whole window is the small always-on-top view.
    Q_PROPERTY(bool windowPipActive READ windowPipActive NOTIFY windowPipActiveChanged)

public:
    // A fixed underlying type: a number from the views outside the enum is still a
    // value to refuse, not undefined.
    enum Section : int {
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
    // The view the window shows: a library section, or for the player section
    // NoVideo (nothing loaded), PlayerLoading (no player yet) or Player.
    enum class Page {
        Home,
        Favorites,
        History,
        WatchLater,
        Playlists,
        Settings,
        NoVideo,
        PlayerLoading,
        Player
    };
    Q_ENUM(Page)

    explicit AppNavigation(QObject* parent = nullptr);

    Section section() const { return _section; }
    Section lastSection() const { return _lastSection; }
    Section librarySection() const { return librarySection(_section); }
    bool refreshable() const { return refreshable(_section); }
    HomeSection homeSection() const { return _homeSection; }
    // Values other than a HomeSection are ignored.
    void setHomeSection(HomeSection homeSection);
    bool pipActive() const { return _pipActive; }
    bool windowPipActive() const { return _windowPipActive; }
    // A move through the queue keeps the section shown while either
    // picture-in-picture mode is up.
    bool keepsView() const { return _pipActive || _windowPipActive; }

    // Changes the section shown (values other than a Section show Home). Leaving
    // the player while `videoPlaying` (a loaded video with a player) moves the
    // video to the floating view; `playerLeft` tells which of the two happened.
    void navigate(int target, bool videoPlaying);
    // The player's minimise: the last section with the floating view over it.
    Q_INVOKABLE void minimizePlayer();
    // Shows the player full size, as a play that does not keep the view does (the
    // floating view's way back to the full player).
    Q_INVOKABLE void showPlayer();
    // Back to the last section other than the player, with the floating view off
    // (the player was exited).
    void leavePlayer();
    // The floating view's close: the section stays.
    void hideFloatingView() { _setPipActive(false); }
    // Set while the window has the shape of the window picture-in-picture mode.
    void setWindowPipActive(bool active);

    static Page screenFor(Section section, bool hasVideo, bool hasPlayer);
    // The library section a section screen shows.
    static Section librarySection(Section section) { return section == Player ? Home : section; }
    // Every library section but the playlists offers to reload the library lists.
    static bool refreshable(Section section) { return librarySection(section) != Playlists; }

signals:
    void sectionChanged();
    void lastSectionChanged();
    void librarySectionChanged();
    void refreshableChanged();
    void homeSectionChanged();
    void pipActiveChanged();
    void windowPipActiveChanged();
    // After a move away from the player: `toFloatingView` when the video stays.
    void playerLeft(bool toFloatingView);

private:
    void _setSection(Section section);
    void _setPipActive(bool active);

    Section _section = Home;
    Section _lastSection = Home;
    HomeSection _homeSection = LocalStorage;
    bool _pipActive = false;
    // Set by the window picture-in-picture mode.
    bool _windowPipActive = false;
};
