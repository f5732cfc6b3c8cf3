#include "app/video_player_app_state.h"

#include "app/app_settings.h"
#include "app/floating_pip_placement.h"
#include "app/library_lists.h"
#include "app/log_categories.h"
#include "app/media_keys.h"
#include "app/playback/player_actions.h"
#include "app/taskbar_service.h"
#include "app/window_pip.h"
#include "database/database_service.h"
#include "player/engine_wait.h"
#include "services/online/ytdlp_service.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

VideoPlayerAppState::VideoPlayerAppState(QStringList arguments, AppServices services, AppTiming timing,
                                         QObject* parent)
    : QObject(parent)
    , _arguments(std::move(arguments))
    , _services(std::move(services))
    , _timing(timing)
    , _navigation(new AppNavigation(this))
    , _settings(new AppSettings(*_services.settings, *_services.theme, this))
    , _lists(new LibraryLists(*_services.store, this))
    , _mediaKeys(new MediaKeys(std::chrono::milliseconds(_timing.mediaKeyWindowMs), this))
    , _playback(new PlaybackOrchestrator({.store = *_services.store,
                                          .resolver = *_services.resolver,
                                          .navigation = *_navigation,
                                          .lists = *_lists,
                                          .settings = *_settings,
                                          .engineOptions = _services.engineOptions},
                                         {}, nullptr, this))
    , _actions(new PlayerActions(*_playback, *_navigation, this))
    , _playlists(new PlaylistPlayback(*_playback, *_services.database, this))
    , _scanService(std::make_unique<RealLocalVideoScanService>(*_services.thumbnails, _services.scanOptions))
    , _pipPlacement(new FloatingPipPlacement(_savedPipOffset(), this))
    , _windowPip(new WindowPip(*_navigation, *_playback, this))
    , _screen(AppNavigation::screenFor(_navigation->section(), false, false)) {
    // The key is read at each call, so a key pasted in the settings counts at once.
    _subtitles = new OnlineSubtitles(
        [settings = _settings] { return settings->playbackSettings().openSubtitlesApiKey; }, {}, this);
    connect(_pipPlacement, &FloatingPipPlacement::dragEnded, this, &VideoPlayerAppState::_savePipOffset);
    connect(_playback, &PlaybackOrchestrator::currentVideoIdChanged, this,
            &VideoPlayerAppState::_probeCurrentVideo);
    connect(_playback, &PlaybackOrchestrator::playerChanged, this, [this] {
        _mediaKeys->setEnabled(_playback->player() != nullptr);
        _updateScreen();
    });
    connect(_playback, &PlaybackOrchestrator::hasCurrentVideoChanged, this,
            &VideoPlayerAppState::_updateScreen);
    connect(_navigation, &AppNavigation::sectionChanged, this, &VideoPlayerAppState::_updateScreen);
    // The parts' messages share the window's one message line.
    connect(_settings, &AppSettings::showAppSnackBar, this, &VideoPlayerAppState::showAppSnackBar);
    connect(_lists, &LibraryLists::showAppSnackBar, this, &VideoPlayerAppState::showAppSnackBar);
    connect(_playback, &PlaybackOrchestrator::showAppSnackBar, this, &VideoPlayerAppState::showAppSnackBar);
    connect(_playlists, &PlaylistPlayback::showAppSnackBar, this, &VideoPlayerAppState::showAppSnackBar);
    _lists->setScan(_scanService.get());
    _playlists->setThumbnailService(_services.thumbnails);
    connect(_mediaKeys, &MediaKeys::triggered, _actions, &PlayerActions::trigger);
}

void VideoPlayerAppState::start() {
    // The media library is not opened here but by the first engine, or ahead of a
    // playback the views see coming: a start that plays nothing would pay for it too.
    // A video named at start goes first: its reads queue ahead of the lists' loads.
    openArguments(_arguments);
    corvanel::detach(_lists->loadPersistedState(), lcApp, "[VideoPlayerApp] Loading the library failed:");
    corvanel::detach(_services.resolver->initDatabase(*_services.database));
    corvanel::detach(_startupScan());
}

// The same arguments go to both readers. The jump list acts after a delay, so the playback request
// is made first.
void VideoPlayerAppState::openArguments(const QStringList& arguments) {
    _handleJumpList(arguments);
    _playback->playArguments(arguments);
}

void VideoPlayerAppState::openDropped(const QList<QUrl>& urls) {
    QStringList arguments{QCoreApplication::applicationFilePath()};
    for (const QUrl& url : urls)
        arguments.append(url.toString(QUrl::FullyEncoded));
    _playback->playArguments(arguments);
}

void VideoPlayerAppState::_probeCurrentVideo() {
    const std::optional<VideoItem>& video = _playback->currentVideo();
    if (_services.thumbnails && video && video->sourceType == VideoSourceType::local && video->path &&
        !video->resolution)
        corvanel::detach(_probe(*video), lcApp, "[VideoPlayerApp] Probing the video failed:");
}

QCoro::Task<> VideoPlayerAppState::_probe(VideoItem video) {
    QPointer<VideoPlayerAppState> self(this);
    const ProbedMetadata probed = co_await _services.thumbnails->probeVideoMetadata(*video.path);
    if (!self || !probed.found())
        co_return;
    video.resolution = probed.metadata.resolution;
    video.duration = probed.metadata.duration;
    video.durationSeconds = probed.metadata.durationSeconds;
    // Replaced where it is listed and stored, as the scan's probe stores its own.
    _playback->updateVideoMetadata(video);
}

VideoPlayerAppState::~VideoPlayerAppState() {
    try {
        _mediaKeys->unwatch();
        _lists->stopFollowingStore();
        _mediaKeys->cancel();
        _scanService->dispose();
        _lists->clear();
        qCInfo(lcApp).noquote() << "[VideoPlayerApp] Cleanup complete";
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << QStringLiteral("[VideoPlayerApp] Dispose error: ") +
                                          QString::fromUtf8(e.what());
    }
}

void VideoPlayerAppState::watchKeysOf(QWindow* window) {
    _mediaKeys->watch(window);
    _actions->watch(qobject_cast<QQuickWindow*>(window));
}

void VideoPlayerAppState::followWindowManager(QWindow* window) {
    _windowPip->attach(window);
}

std::optional<QPointF> VideoPlayerAppState::_savedPipOffset() const {
    const PlaybackSettings& saved = _settings->playbackSettings();
    // Both coordinates are needed; with only one saved, the placement starts without an offset.
    if (saved.pipOffsetX && saved.pipOffsetY)
        return QPointF(*saved.pipOffsetX, *saved.pipOffsetY);
    return std::nullopt;
}

// --- Sections ---

void VideoPlayerAppState::navigate(AppNavigation::Section target) {
    _navigation->navigate(target, _playback->hasCurrentVideo() && _playback->player());
}

void VideoPlayerAppState::_updateScreen() {
    const AppNavigation::Page screen =
        AppNavigation::screenFor(_navigation->section(), _playback->hasCurrentVideo(), _playback->player());
    if (screen == _screen)
        return;
    _screen = screen;
    emit screenChanged();
}

// --- Start ---

QCoro::Task<> VideoPlayerAppState::_startupScan() {
    // This object may be destroyed while the coroutine is suspended, so everything needed after
    // the first wait is held in locals, and the scanner through a QPointer that turns null when it
    // is deleted.
    const QPointer<RealLocalVideoScanService> scanner = _scanService.get();
    QPointer<MediaEngine> player = _playback->player();
    if (player) {
        // The scan walks the drives, probes and thumbnails what it finds: work that
        // would compete with the start of a video named on the command line for the
        // processor and memory. It waits for the first frame, then until playback
        // has settled (the queue's next opens and a hand-over from a second start
        // come in that time, too).
        const std::chrono::milliseconds settle(_timing.startupScanSettleMs);
        // An error counts as well as a first frame; otherwise a video that cannot be opened would
        // keep the scan waiting for a position that never moves.
        std::function<bool(const MediaEngine&)> shown = [](const MediaEngine& engine) {
            return engine.position() > 0 || !engine.errorText().isEmpty();
        };
        co_await waitForEngine(std::move(player), std::move(shown), std::chrono::seconds(20));
        co_await QCoro::sleepFor(settle);
        // The scanner may have been deleted during either wait.
        if (!scanner)
            co_return;
    }
    try {
        // The default locations go first, so videos in the usual places are looked for before the
        // longer walk over all drives. If this scan throws, the drive scan is skipped too.
        co_await scanner->scanDefaultLocations();
        if (!scanner)
            co_return;
        co_await scanner->scanAllDrives();
    } catch (const std::exception&) {
        // A failed start-up scan leaves the library as it is; the user can scan again.
    }
}

void VideoPlayerAppState::_handleJumpList(const QStringList& arguments) {
    const std::optional<QString> name = TaskbarService::parseJumpListArg(arguments);
    if (!name)
        return;
    QTimer::singleShot(_timing.jumpListDelayMs, this, [this, jump = *name] {
        if (const std::optional<AppNavigation::Section> section = TaskbarService::sectionForJumpList(jump))
            navigate(*section);
    });
}

void VideoPlayerAppState::_savePipOffset(QPointF offset) {
    _settings->changeSettings(
        _settings->playbackSettings().copyWith({.pipOffsetX = offset.x(), .pipOffsetY = offset.y()}));
}
