#pragma once

#include "app/app_navigation.h"
#include "app/app_services.h"
#include "app/online_subtitles.h"
#include "app/playback_host.h"
#include "app/playback_orchestrator.h"
#include "app/playlist_playback.h"
#include "app/video_list_model.h"
#include "database/library_store.h"
#include "models/playback_settings.h"
#include "models/video_item.h"
#include "services/online/ytdlp_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class AppSettings;
class FloatingPipPlacement;
class LibraryLists;
class MediaKeys;
class PlayerActions;
class QWindow;
class RealLocalVideoScanService;
class WindowPip;

// Waits of the root that tests shorten.
struct AppTiming {
    int jumpListDelayMs = 500;
    int mediaKeyWindowMs = 350;
    // A video named at start plays this long after its first frame before the
    // start-up scan begins.
    int startupScanSettleMs = 30000;
};

// The application root's state, the object the views bind to. A façade over its
// parts: navigation between sections, the library lists, the settings and theme
// mode, the media keys and playback (the one media engine and the play queue); it
// owns the drive scanner. Each property has its own change signal.
class VideoPlayerAppState : public QObject, private PlaybackHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by VideoPlayerApp")
    Q_PROPERTY(int section READ section NOTIFY sectionChanged)
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(int librarySection READ librarySection NOTIFY librarySectionChanged)
    Q_PROPERTY(bool refreshable READ refreshable NOTIFY refreshableChanged)
    Q_PROPERTY(int lastSection READ lastSection NOTIFY lastSectionChanged)
    Q_PROPERTY(int themeMode READ themeMode WRITE changeThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool pipActive READ pipActive NOTIFY pipActiveChanged)
    Q_PROPERTY(bool windowPipActive READ windowPipActive NOTIFY windowPipActiveChanged)
    // A window picture-in-picture change is under way.
    Q_PROPERTY(bool windowPipBusy READ windowPipBusy NOTIFY windowPipBusyChanged)
    Q_PROPERTY(FloatingPipPlacement* pipPlacement READ pipPlacement CONSTANT)
    // The current video's title, for the picture-in-picture views.
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    Q_PROPERTY(int homeSection READ homeSection WRITE setHomeSection NOTIFY homeSectionChanged)
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback CONSTANT)
    // The one table of the player's actions, for every view's keys and buttons.
    Q_PROPERTY(PlayerActions* actions READ actions CONSTANT)
    Q_PROPERTY(PlaylistPlayback* playlists READ playlists CONSTANT)
    // The settings record in use (a PlaybackSettings).
    Q_PROPERTY(QVariant playbackSettings READ playbackSettingsValue NOTIFY playbackSettingsChanged)
    Q_PROPERTY(bool autoNextCardShown READ autoNextCardShown NOTIFY autoNextCardShownChanged)
    // Empty, or why the stored subtitle-service key must be entered again.
    Q_PROPERTY(QString storedKeyProblem READ storedKeyProblem NOTIFY storedKeyProblemChanged)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService CONSTANT)
    Q_PROPERTY(RealLocalVideoScanService* scanService READ scanService CONSTANT)
    Q_PROPERTY(YtDlpService* resolver READ resolver CONSTANT)
    Q_PROPERTY(LibraryStore* store READ store CONSTANT)
    Q_PROPERTY(OnlineSubtitles* subtitles READ subtitles CONSTANT)
    Q_PROPERTY(VideoListModel* favorites READ favorites CONSTANT)
    Q_PROPERTY(VideoListModel* watchLater READ watchLater CONSTANT)
    Q_PROPERTY(VideoListModel* recentlyPlayed READ recentlyPlayed CONSTANT)
    Q_PROPERTY(VideoListModel* continueWatching READ continueWatching CONSTANT)
    Q_MOC_INCLUDE("services/scan/real_scan_service.h")

public:
    // The sections and home sub-sections, as VideoPlayerAppState::Player etc.
    using enum AppNavigation::Section;
    using enum AppNavigation::HomeSection;

    VideoPlayerAppState(QStringList arguments, AppServices services, AppTiming timing = {},
                        QObject* parent = nullptr);
    // The removal: key handler, store listeners and timers end, the scanner is
    // disposed and the lists emptied. The player is left to the process end.
    ~VideoPlayerAppState() override;

    // The slow part of the start: the library lists, the resolver's caches, the
    // start-up scan and the jump list. Called once the window has shown its first
    // frame.
    void start();
    // Keys are read from the key presses of this window (the main window): the
    // media keys, and the player's keys ahead of the focused control.
    void watchKeysOf(QWindow* window);
    // Acts on a command line (the program first): its videos play as one queue and
    // a jump-list option opens its section. The start does this for the process's
    // own arguments; a later start hands its arguments over here.
    void openArguments(const QStringList& arguments);
    // Files, folders and links dropped on the player, opened as openArguments does.
    Q_INVOKABLE void openDropped(const QList<QUrl>& urls);
    // The player's volume in percent (0–200), kept in the settings.
    void setPlayerVolume(double percent);
    // The window picture-in-picture mode follows this window's minimise, focus and
    // restore events and reshapes it.
    void followWindowManager(QWindow* window);

    int section() const;
    int lastSection() const;
    QString screen() const { return _screen; }
    // The library section a section screen shows, and whether it offers a refresh.
    int librarySection() const;
    bool refreshable() const;
    int themeMode() const;
    const PlaybackSettings& playbackSettings() const;
    std::optional<QPointF> pipOffset() const;
    bool pipActive() const override;
    bool windowPipActive() const override;
    bool windowPipBusy() const;
    FloatingPipPlacement* pipPlacement() const { return _pipPlacement; }
    WindowPip* windowPip() const { return _windowPip; }
    QString currentTitle() const;
    int homeSection() const;
    void setHomeSection(int homeSection);
    PlaybackOrchestrator* playback() const { return _playback; }
    PlayerActions* actions() const { return _actions; }
    PlaylistPlayback* playlists() const { return _playlists; }
    // A pasted playlist link (or a video link with its playlist) becomes the queue.
    Q_INVOKABLE void importAndPlayPlaylist(const QString& link) { _playlists->importAndPlayPlaylist(link); }
    Q_INVOKABLE void playStoredPlaylist(qint64 playlistId, int startIndex = 0) {
        _playlists->playStoredPlaylist(playlistId, startIndex);
    }
    // The auto-next card shows while the countdown runs in the full player.
    bool autoNextCardShown() const { return _autoNextCardShown; }
    QString storedKeyProblem() const;
    ThumbnailService* thumbnailService() const;
    YtDlpService* resolver() const { return _services.resolver; }
    LibraryStore* store() const { return _services.store; }
    ThumbnailService* thumbnails() const { return _services.thumbnails; }
    OnlineSubtitles* subtitles() const { return _subtitles; }
    RealLocalVideoScanService* scanService() const { return _scanService.get(); }
    VideoListModel* favorites() const;
    VideoListModel* watchLater() const;
    VideoListModel* recentlyPlayed() const;
    VideoListModel* continueWatching() const;
    LibraryLists* libraryLists() const { return _lists; }
    MediaKeys* mediaKeys() const { return _mediaKeys; }

    // Changes the section shown (leaving the player with a loaded video keeps it
    // playing in the floating view).
    Q_INVOKABLE void navigate(int target);
    // Reloads the four library lists, then says "Refreshed".
    Q_INVOKABLE void refreshAll();
    // Empties the history at once and in the library.
    Q_INVOKABLE void clearHistory();
    // The theme chosen in the settings (an AppThemeMode value); saved without waiting.
    Q_INVOKABLE void changeThemeMode(int mode);
    // A new settings record: used from now on and saved without waiting.
    void changeSettings(const PlaybackSettings& settings) override;
    // The same from the views; anything but a PlaybackSettings is ignored.
    Q_INVOKABLE void changeSettings(const QVariant& settings);

    // The action of a media key (see MediaKeys). Returns whether the key is taken.
    bool handleMediaKey(int key);

    // The player screen's minimise: the video goes on in the floating view over the
    // last section.
    Q_INVOKABLE void minimizePlayer();
    // The floating view's buttons: back to the full player, or stop playing (the
    // video stays current).
    Q_INVOKABLE void restoreFloatingPip();
    Q_INVOKABLE void closeFloatingPip();
    // The window view's buttons: the full window back, or stop playing and leave the
    // player section.
    Q_INVOKABLE void exitWindowPip();
    Q_INVOKABLE void closeWindowPip();
    // A drag on the window view: the window manager moves the window until the
    // button is released.
    Q_INVOKABLE void moveWindowPip();

signals:
    void sectionChanged();
    void screenChanged();
    void librarySectionChanged();
    void refreshableChanged();
    void lastSectionChanged();
    void themeModeChanged();
    void pipActiveChanged();
    void windowPipActiveChanged();
    void windowPipBusyChanged();
    void currentTitleChanged();
    void homeSectionChanged();
    void playbackSettingsChanged();
    void autoNextCardShownChanged();
    void storedKeyProblemChanged();
    void showAppSnackBar(const QString& text);

private:
    // What playback asks of the root.
    void showPlayer() override;
    void leavePlayer() override;
    void refreshContinueWatching() override;
    void showSnackBar(const QString& text) override;
    PlaybackSettings settings() const override { return playbackSettings(); }
    bool hasActivePlaylist() const override { return _playlists->hasActivePlaylist(); }
    void clearActivePlaylist() override { _playlists->clear(); }

    QVariant playbackSettingsValue() const { return QVariant::fromValue(playbackSettings()); }
    void _onSectionChanged();
    void _onPlayerLeft(bool toFloatingView);
    void _updateScreen();
    void _updateAutoNextCard();
    QCoro::Task<> _startupScan();
    // A local video that plays without its details (one named from outside) is
    // probed as the library scan probes its entries.
    void _probeCurrentVideo();
    QCoro::Task<> _probe(VideoItem video);
    void _handleJumpList(const QStringList& arguments);

    std::optional<QPointF> _savedPipOffset() const;
    void _savePipOffset(QPointF offset);

    QStringList _arguments;
    AppServices _services;
    AppTiming _timing;

    AppNavigation* _navigation;
    AppSettings* _settings;
    LibraryLists* _lists;
    MediaKeys* _mediaKeys;
    PlaybackOrchestrator* _playback;
    PlayerActions* _actions;
    PlaylistPlayback* _playlists;
    std::unique_ptr<RealLocalVideoScanService> _scanService;
    FloatingPipPlacement* _pipPlacement;
    WindowPip* _windowPip;

    QString _screen;
    int _librarySection;
    bool _refreshable;
    bool _autoNextCardShown = false;
    OnlineSubtitles* _subtitles;
};
