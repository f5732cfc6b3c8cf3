#pragma once

#include "app/app_navigation.h"
#include "app/app_services.h"
#include "app/video_list_model.h"
#include "models/playback_settings.h"
#include "models/video_item.h"
#include "player/media_engine.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QStringList>
#include <memory>
#include <optional>

class AppSettings;
class LibraryLists;
class MediaKeys;
class QWindow;
class RealLocalVideoScanService;

// Waits of the root that tests shorten.
struct AppTiming {
    int jumpListDelayMs = 500;
    int mediaKeyWindowMs = 350;
};

// The application root's state, the object the views bind to. A façade over its
// parts: navigation between sections, the library lists, the settings and theme
// mode, the media keys; it owns the drive scanner, the one media engine and the
// play queue. Each property has its own change signal.
class VideoPlayerAppState : public QObject {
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
    Q_PROPERTY(int homeSection READ homeSection WRITE setHomeSection NOTIFY homeSectionChanged)
    Q_PROPERTY(bool hasCurrentVideo READ hasCurrentVideo NOTIFY hasCurrentVideoChanged)
    Q_PROPERTY(QString currentVideoId READ currentVideoId NOTIFY currentVideoIdChanged)
    Q_PROPERTY(MediaEngine* player READ player NOTIFY playerChanged)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService CONSTANT)
    Q_PROPERTY(int queueIndex READ queueIndex NOTIFY queueIndexChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY hasPreviousChanged)
    Q_PROPERTY(double liveProgress READ liveProgress NOTIFY liveProgressChanged)
    Q_PROPERTY(VideoListModel* favorites READ favorites CONSTANT)
    Q_PROPERTY(VideoListModel* watchLater READ watchLater CONSTANT)
    Q_PROPERTY(VideoListModel* recentlyPlayed READ recentlyPlayed CONSTANT)
    Q_PROPERTY(VideoListModel* continueWatching READ continueWatching CONSTANT)

public:
    // The sections and home sub-sections, as VideoPlayerAppState::Player etc.
    using enum AppNavigation::Section;
    using enum AppNavigation::HomeSection;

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
    // Media keys are read from the key presses of this window (the main window).
    void watchKeysOf(QWindow* window);

    int section() const;
    int lastSection() const;
    QString screen() const { return _screen; }
    // The library section a section screen shows, and whether it offers a refresh.
    int librarySection() const;
    bool refreshable() const;
    int themeMode() const;
    const PlaybackSettings& playbackSettings() const;
    std::optional<QPointF> pipOffset() const { return _pipOffset; }
    bool pipActive() const;
    bool windowPipActive() const;
    int homeSection() const;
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
    void changeSettings(const PlaybackSettings& settings);
    // Plays a local file alone and shows the player.
    Q_INVOKABLE void playFile(const QString& path);
    // Plays item `index` of `queue`, which becomes the play queue, and shows the player.
    void playQueue(QList<VideoItem> queue, int index);

    // The action of a media key (see MediaKeys). Returns whether the key is taken.
    bool handleMediaKey(int key);
    // The window's shortcut bindings: Ctrl+Right and Ctrl+Left move through the queue;
    // while the floating view shows, the arrows seek by 10 s and change the volume by 5.
    // False, leaving the key to others, when its condition does not hold.
    Q_INVOKABLE bool applyShortcut(int key, int modifiers);

signals:
    void sectionChanged();
    void screenChanged();
    void librarySectionChanged();
    void refreshableChanged();
    void lastSectionChanged();
    void themeModeChanged();
    void pipActiveChanged();
    void windowPipActiveChanged();
    void homeSectionChanged();
    void hasCurrentVideoChanged();
    void currentVideoIdChanged();
    void playerChanged();
    void queueIndexChanged();
    void hasNextChanged();
    void hasPreviousChanged();
    void liveProgressChanged();
    void showAppSnackBar(const QString& text);

private:
    void _onSectionChanged();
    void _onPlayerLeft(bool toFloatingView);
    void _updateScreen();
    QCoro::Task<> _startupScan();
    void _handleJumpList();

    // The play code until playback has its own part.
    void _ensurePlayer();
    void _setCurrentVideo(std::optional<VideoItem> video);
    void _setQueue(QList<VideoItem> queue, int index);
    void _playVideo(const VideoItem& item, bool keepView = false);
    void _playNext(bool keepView = false);
    void _playPrevious(bool keepView = false);
    void _pipSeekBy(double seconds);
    void _pipChangeVolume(double delta);
    void _mediaKeyNext();
    void _mediaKeyPrevious(bool toStart);

    QStringList _arguments;
    AppServices _services;
    AppTiming _timing;

    AppNavigation* _navigation;
    AppSettings* _settings;
    LibraryLists* _lists;
    MediaKeys* _mediaKeys;
    std::unique_ptr<RealLocalVideoScanService> _scanService;

    QString _screen;
    int _librarySection;
    bool _refreshable;
    std::optional<QPointF> _pipOffset;
    std::optional<VideoItem> _currentVideo;
    std::unique_ptr<MediaEngine> _player;
    QList<VideoItem> _queue;
    int _queueIndex = -1;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
};
