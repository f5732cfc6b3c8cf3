#pragma once

#include "models/playback_settings.h"
#include "models/video_item.h"
#include "player/media_engine.h"
#include "app/video_list_model.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

class DatabaseService;
class LibraryStore;
class SettingsService;
class YtDlpService;

// The services the root works with: the process-wide ones in the program; tests
// hand in their own.
struct AppServices {
    LibraryStore* store = nullptr;
    DatabaseService* database = nullptr;
    YtDlpService* resolver = nullptr;
    ThumbnailService* thumbnails = nullptr;
    ScanServiceOptions scanOptions{};
    // Applied over the engine's defaults when the player is made.
    MediaEngine::Options engineOptions{};

    static AppServices processWide();
};

// Waits of the root that tests shorten.
struct AppTiming {
    int jumpListDelayMs = 500;
    int mediaKeyWindowMs = 350;
};

// The application root's state: the section shown, the library lists the screens
// show, the settings in use, the drive scanner, the one media engine, the play
// queue and the picture-in-picture flags. Views bind to it and call its
// operations; a change of the section, the lists or the flags is announced by one
// `changed` signal (a redraw), the frequent position reports by `progressChanged`.
class VideoPlayerAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by VideoPlayerApp")
    Q_PROPERTY(int section READ section NOTIFY changed)
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(int lastSection READ lastSection NOTIFY changed)
    Q_PROPERTY(int themeMode READ themeMode WRITE changeThemeMode NOTIFY changed)
    Q_PROPERTY(bool pipActive READ pipActive NOTIFY changed)
    Q_PROPERTY(bool windowPipActive READ windowPipActive NOTIFY changed)
    Q_PROPERTY(int homeSection READ homeSection WRITE setHomeSection NOTIFY changed)
    Q_PROPERTY(bool hasCurrentVideo READ hasCurrentVideo NOTIFY changed)
    Q_PROPERTY(QString currentVideoId READ currentVideoId NOTIFY changed)
    Q_PROPERTY(MediaEngine* player READ player NOTIFY changed)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService CONSTANT)
    Q_PROPERTY(int queueIndex READ queueIndex NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(double liveProgress READ liveProgress NOTIFY progressChanged)
    Q_PROPERTY(VideoListModel* favorites READ favorites CONSTANT)
    Q_PROPERTY(VideoListModel* watchLater READ watchLater CONSTANT)
    Q_PROPERTY(VideoListModel* recentlyPlayed READ recentlyPlayed CONSTANT)
    Q_PROPERTY(VideoListModel* continueWatching READ continueWatching CONSTANT)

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

    static constexpr double kMaxVolume = 200.0;
    static constexpr double kSeekStepSeconds = 10.0;
    static constexpr double kVolumeStep = 5.0;

    VideoPlayerAppState(QStringList arguments, AppServices services, AppTiming timing = {},
                        QObject* parent = nullptr);
    // The removal: key handler, store listeners and timers end, the scanner is
    // disposed and the lists emptied. The player is left to the process end.
    ~VideoPlayerAppState() override;

    // The slow part of the start: the library lists, the resolver's caches, the
    // start-up scan and the jump list. Called once the window has shown its first
    // frame.
    void start();

    int section() const { return _section; }
    int lastSection() const { return _lastSection; }
    // Which view the section shows: "home", "favorites", "history", "watchLater",
    // "playlists", "settings", and for the player "noVideo" (nothing loaded),
    // "playerLoading" (no player yet) or "player". Unknown sections show "home".
    QString screen() const;
    int themeMode() const { return int(_themeMode); }
    const PlaybackSettings& playbackSettings() const { return _playbackSettings; }
    std::optional<QPointF> pipOffset() const { return _pipOffset; }
    bool pipActive() const { return _pipActive; }
    bool windowPipActive() const { return _windowPipActive; }
    int homeSection() const { return _homeSection; }
    void setHomeSection(int homeSection);
    bool hasCurrentVideo() const { return _currentVideo.has_value(); }
    QString currentVideoId() const { return _currentVideo ? _currentVideo->id : QString(); }
    const std::optional<VideoItem>& currentVideo() const { return _currentVideo; }
    MediaEngine* player() const { return _player.get(); }
    ThumbnailService* thumbnailService() const;
    RealLocalVideoScanService* scanService() const { return _scanService.get(); }
    int queueIndex() const { return _queueIndex; }
    const QList<VideoItem>& queue() const { return _queue; }
    bool hasNext() const { return 0 <= _queueIndex && _queueIndex < _queue.size() - 1; }
    bool hasPrevious() const { return _queueIndex > 0; }
    double liveProgress() const;
    VideoListModel* favorites() const { return _favorites; }
    VideoListModel* watchLater() const { return _watchLater; }
    VideoListModel* recentlyPlayed() const { return _recentlyPlayed; }
    VideoListModel* continueWatching() const { return _continueWatching; }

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
    void changeSettings(const PlaybackSettings& settings);
    // Plays a local file alone and shows the player.
    Q_INVOKABLE void playFile(const QString& path);

    // The action of a play/pause, next, previous, stop or volume key; play/pause
    // presses are counted over a short window first (one toggles, two skip forward,
    // three or more skip back). Returns whether the key is consumed.
    bool handleMediaKey(int key);
    // The window's shortcut bindings: Ctrl+Right and Ctrl+Left move through the queue;
    // while the floating view shows, the arrows seek by 10 s and change the volume by 5.
    // False, leaving the key to others, when its condition does not hold.
    Q_INVOKABLE bool applyShortcut(int key, int modifiers);

signals:
    void changed();
    void progressChanged();
    void showAppSnackBar(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests put the root into the states that playback reaches.
    friend struct AppStateProbe;

    LibraryStore& _store() const { return *_services.store; }
    void _applyThemeMode();
    void _saveSettings();

    QCoro::Task<> _loadPersistedState();
    QCoro::Task<> _refreshAll();
    QCoro::Task<> _refreshContinueWatching();
    void _onFavoritesRevision();
    void _onWatchLaterRevision();
    QCoro::Task<> _reloadList(QCoro::Task<QList<VideoItem>> load, VideoListModel* list);
    QCoro::Task<> _startupScan();
    void _handleJumpList();

    void _ensurePlayer();
    void _playVideo(const VideoItem& item, bool keepView = false);
    void _playNext(bool keepView = false);
    void _playPrevious(bool keepView = false);
    void _pipSeekBy(double seconds);
    void _pipChangeVolume(double delta);
    void _onMediaKeyTimer();
    void _mediaKeyNext();
    void _mediaKeyPrevious(bool toStart);
    bool _keepView() const { return _pipActive || _windowPipActive; }

    QStringList _arguments;
    AppServices _services;
    AppTiming _timing;

    AppThemeMode _themeMode = AppThemeMode::system;
    int _section = 0;
    int _lastSection = 0;
    bool _pipActive = false;
    std::optional<QPointF> _pipOffset;
    int _homeSection = LocalStorage;
    bool _windowPipActive = false;
    bool _windowPipBusy = false;
    std::optional<QRect> _savedWindowBounds;
    std::unique_ptr<RealLocalVideoScanService> _scanService;
    std::optional<VideoItem> _currentVideo;
    std::unique_ptr<MediaEngine> _player;
    VideoListModel* _favorites;
    VideoListModel* _watchLater;
    VideoListModel* _recentlyPlayed;
    VideoListModel* _continueWatching;
    int _resumeSeconds = 0;
    QList<VideoItem> _queue;
    int _queueIndex = -1;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
    int _autoNextCountdown = 0;
    bool _advancing = false;
    int _mediaKeyPresses = 0;
    QTimer _mediaKeyTimer;
    bool _playlistLoading = false;
    QDateTime _lastProgressSave;
    SettingsService* _settingsService;
    PlaybackSettings _playbackSettings;
    QMetaObject::Connection _favoritesListener;
    QMetaObject::Connection _watchLaterListener;
};
