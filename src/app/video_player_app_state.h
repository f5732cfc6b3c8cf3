#pragma once

#include "models/video_item.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <optional>

// What a play/pause, next or previous media key (or a run of quick play/pause
// presses) asks for.
enum class MediaKeyAction { none, togglePlay, next, previous, stop, volumeUp, volumeDown };

// Waits of the root that tests shorten.
struct AppTiming {
    int jumpListDelayMs = 500;
    int mediaKeyWindowMs = 350;
};

// The application root's state: the section shown, the library lists the screens
// show, the play queue and the picture-in-picture flags. Views bind to it and call
// its operations; every change is announced by one `changed` signal (a redraw).
class VideoPlayerAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by VideoPlayerApp")
    Q_PROPERTY(int section READ section NOTIFY changed)
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(int lastSection READ lastSection NOTIFY changed)
    Q_PROPERTY(bool pipActive READ pipActive NOTIFY changed)
    Q_PROPERTY(bool windowPipActive READ windowPipActive NOTIFY changed)
    Q_PROPERTY(int homeSection READ homeSection WRITE setHomeSection NOTIFY changed)
    Q_PROPERTY(bool hasCurrentVideo READ hasCurrentVideo NOTIFY changed)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY changed)
    Q_PROPERTY(int queueIndex READ queueIndex NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(double liveProgress READ liveProgress NOTIFY changed)
    Q_PROPERTY(int favoritesCount READ favoritesCount NOTIFY changed)
    Q_PROPERTY(int recentlyPlayedCount READ recentlyPlayedCount NOTIFY changed)
    Q_PROPERTY(int watchLaterCount READ watchLaterCount NOTIFY changed)
    Q_PROPERTY(int continueWatchingCount READ continueWatchingCount NOTIFY changed)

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

    explicit VideoPlayerAppState(QStringList arguments, AppTiming timing = {}, QObject* parent = nullptr);
    ~VideoPlayerAppState() override;

    // The slow part of the start: list loads, the start-up scan and the jump list.
    // Called once the window has shown its first frame.
    void start();

    int section() const { return _section; }
    int lastSection() const { return _lastSection; }
    // Which view the section shows: "home", "favorites", "history", "watchLater",
    // "playlists", "settings", and for the player "noVideo" (nothing loaded),
    // "playerLoading" (no player yet) or "player". Unknown sections show "home".
    QString screen() const;
    bool pipActive() const { return _pipActive; }
    bool windowPipActive() const { return _windowPipActive; }
    int homeSection() const { return _homeSection; }
    void setHomeSection(int homeSection);
    bool hasCurrentVideo() const { return _currentVideo.has_value(); }
    const std::optional<VideoItem>& currentVideo() const { return _currentVideo; }
    bool hasPlayer() const { return _hasPlayer; }
    int queueIndex() const { return _queueIndex; }
    const QList<VideoItem>& queue() const { return _queue; }
    bool hasNext() const { return 0 <= _queueIndex && _queueIndex < _queue.size() - 1; }
    bool hasPrevious() const { return _queueIndex > 0; }
    double liveProgress() const;
    int favoritesCount() const { return int(_favorites.size()); }
    int recentlyPlayedCount() const { return int(_recentlyPlayed.size()); }
    int watchLaterCount() const { return int(_watchLater.size()); }
    int continueWatchingCount() const { return int(_continueWatching.size()); }

    // Changes the section shown (leaving the player with a loaded video keeps it
    // playing in the floating view).
    Q_INVOKABLE void navigate(int target);

    // The action of a play/pause, next, previous, stop or volume key; play/pause
    // presses are counted over a short window first (one toggles, two skip forward,
    // three or more skip back). Returns whether the key is consumed.
    bool handleMediaKey(int key);

signals:
    void changed();
    void showAppSnackBar(const QString& text);
    // A counted run of media-key presses or a single media key resolved to an action.
    void mediaKeyAction(MediaKeyAction action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests put the root into the states that playback reaches.
    friend struct AppStateProbe;

    void _handleJumpList();
    void _onMediaKeyTimer();

    QStringList _arguments;
    AppTiming _timing;

    int _section = 0;
    int _lastSection = 0;
    bool _pipActive = false;
    std::optional<QPointF> _pipOffset;
    int _homeSection = LocalStorage;
    bool _windowPipActive = false;
    bool _windowPipBusy = false;
    std::optional<QRect> _savedWindowBounds;
    std::optional<VideoItem> _currentVideo;
    bool _hasPlayer = false;
    QList<VideoItem> _favorites, _watchLater, _recentlyPlayed, _continueWatching;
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
};
