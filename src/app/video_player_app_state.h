#pragma once

#include "app/app_navigation.h"
#include "app/app_services.h"
#include "app/app_settings.h"
#include "app/floating_pip_placement.h"
#include "app/library_lists.h"
#include "app/online_subtitles.h"
#include "app/playback_orchestrator.h"
#include "app/playlist_playback.h"
#include "app/window_pip.h"
#include "database/library_store.h"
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

class MediaKeys;
class PlayerActions;
class QWindow;
class RealLocalVideoScanService;

// Waits of the root that tests shorten.
struct AppTiming {
    int jumpListDelayMs = 500;
    int mediaKeyWindowMs = 350;
    // A video named at start plays this long after its first frame before the
    // start-up scan begins.
    int startupScanSettleMs = 30000;
};

// The application root's state, the object the views bind to. It hands out its
// parts: navigation between sections, the settings and theme mode, the library
// lists, playback (the one media engine and the play queue), the action table,
// the playlists that fill the queue and both picture-in-picture modes; it owns
// the drive scanner and chooses the screen the window shows. Each property has
// its own change signal.
class VideoPlayerAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by VideoPlayerApp")
    Q_PROPERTY(AppNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(AppSettings* settings READ settings CONSTANT)
    Q_PROPERTY(LibraryLists* lists READ lists CONSTANT)
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback CONSTANT)
    // The one table of the player's actions, for every view's keys and buttons.
    Q_PROPERTY(PlayerActions* actions READ actions CONSTANT)
    Q_PROPERTY(PlaylistPlayback* playlists READ playlists CONSTANT)
    Q_PROPERTY(FloatingPipPlacement* pipPlacement READ pipPlacement CONSTANT)
    Q_PROPERTY(WindowPip* windowPip READ windowPip CONSTANT)
    // The view the window shows, from the section and whether a video and the
    // player are there.
    Q_PROPERTY(AppNavigation::Page screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService CONSTANT)
    Q_PROPERTY(RealLocalVideoScanService* scanService READ scanService CONSTANT)
    Q_PROPERTY(YtDlpService* resolver READ resolver CONSTANT)
    Q_PROPERTY(LibraryStore* store READ store CONSTANT)
    Q_PROPERTY(OnlineSubtitles* subtitles READ subtitles CONSTANT)
    Q_MOC_INCLUDE("app/playback/player_actions.h")
    Q_MOC_INCLUDE("services/scan/real_scan_service.h")

public:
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
    // The window picture-in-picture mode follows this window's minimise, focus and
    // restore events and reshapes it.
    void followWindowManager(QWindow* window);
    // Changes the section shown (leaving the player with a loaded video keeps it
    // playing in the floating view).
    Q_INVOKABLE void navigate(AppNavigation::Section target);

    AppNavigation* navigation() const { return _navigation; }
    AppSettings* settings() const { return _settings; }
    LibraryLists* lists() const { return _lists; }
    PlaybackOrchestrator* playback() const { return _playback; }
    PlayerActions* actions() const { return _actions; }
    PlaylistPlayback* playlists() const { return _playlists; }
    FloatingPipPlacement* pipPlacement() const { return _pipPlacement; }
    WindowPip* windowPip() const { return _windowPip; }
    MediaKeys* mediaKeys() const { return _mediaKeys; }
    AppNavigation::Page screen() const { return _screen; }
    ThumbnailService* thumbnailService() const { return _services.thumbnails; }
    RealLocalVideoScanService* scanService() const { return _scanService.get(); }
    YtDlpService* resolver() const { return _services.resolver; }
    LibraryStore* store() const { return _services.store; }
    OnlineSubtitles* subtitles() const { return _subtitles; }

signals:
    void screenChanged();
    // The window's one message line: what every part has to tell.
    void showAppSnackBar(const QString& text);

private:
    void _updateScreen();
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

    AppNavigation::Page _screen;
    OnlineSubtitles* _subtitles;
};
