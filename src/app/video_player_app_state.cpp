#include "app/video_player_app_state.h"

#include "app/app_settings.h"
#include "app/library_lists.h"
#include "app/media_keys.h"
#include "app/taskbar_service.h"
#include "database/database_service.h"
#include "mpv/mpv_library.h"
#include "services/online/ytdlp_service.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/async.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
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
    , _scanService(std::make_unique<RealLocalVideoScanService>(*_services.thumbnails, _services.scanOptions))
    , _screen(AppNavigation::screenFor(section(), false, false))
    , _librarySection(AppNavigation::librarySection(section()))
    , _refreshable(AppNavigation::refreshable(section())) {
    const PlaybackSettings& saved = _settings->playbackSettings();
    if (saved.pipOffsetX && saved.pipOffsetY)
        _pipOffset = QPointF(*saved.pipOffsetX, *saved.pipOffsetY);

    connect(_navigation, &AppNavigation::sectionChanged, this, &VideoPlayerAppState::_onSectionChanged);
    connect(_navigation, &AppNavigation::lastSectionChanged, this, &VideoPlayerAppState::lastSectionChanged);
    connect(_navigation, &AppNavigation::homeSectionChanged, this, &VideoPlayerAppState::homeSectionChanged);
    connect(_navigation, &AppNavigation::pipActiveChanged, this, &VideoPlayerAppState::pipActiveChanged);
    connect(_navigation, &AppNavigation::windowPipActiveChanged, this,
            &VideoPlayerAppState::windowPipActiveChanged);
    connect(_navigation, &AppNavigation::playerLeft, this, &VideoPlayerAppState::_onPlayerLeft);
    connect(_settings, &AppSettings::themeModeChanged, this, &VideoPlayerAppState::themeModeChanged);
    connect(_lists, &LibraryLists::showAppSnackBar, this, &VideoPlayerAppState::showAppSnackBar);

    connect(_mediaKeys, &MediaKeys::playPauseRequested, this, [this] { _player->playOrPause(); });
    connect(_mediaKeys, &MediaKeys::nextRequested, this, &VideoPlayerAppState::_mediaKeyNext);
    connect(_mediaKeys, &MediaKeys::previousRequested, this, &VideoPlayerAppState::_mediaKeyPrevious);
    connect(_mediaKeys, &MediaKeys::stopRequested, this, [this] { _player->stop(); });
    connect(_mediaKeys, &MediaKeys::volumeStepRequested, this,
            [this](int direction) { _pipChangeVolume(direction * kVolumeStep); });
}

void VideoPlayerAppState::start() {
    MpvLibrary::preload();
    corvanel::detach(_lists->loadPersistedState(), "[VideoPlayerApp] Loading the library failed:");
    corvanel::detach(_services.resolver->initDatabase(*_services.database));
    corvanel::detach(_startupScan());
    _handleJumpList();
}

VideoPlayerAppState::~VideoPlayerAppState() {
    try {
        _mediaKeys->unwatch();
        _lists->stopFollowingStore();
        _mediaKeys->cancel();
        _scanService->dispose();
        _lists->clear();
        _queue.clear();
        qDebug().noquote() << "[VideoPlayerApp] Cleanup complete";
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[VideoPlayerApp] Dispose error: ") +
                                  QString::fromUtf8(e.what());
    }
}

void VideoPlayerAppState::watchKeysOf(QWindow* window) {
    _mediaKeys->watch(window);
}

// --- Parts the façade hands through ---

int VideoPlayerAppState::section() const {
    return _navigation->section();
}

int VideoPlayerAppState::lastSection() const {
    return _navigation->lastSection();
}

int VideoPlayerAppState::librarySection() const {
    return _librarySection;
}

bool VideoPlayerAppState::refreshable() const {
    return _refreshable;
}

bool VideoPlayerAppState::pipActive() const {
    return _navigation->pipActive();
}

bool VideoPlayerAppState::windowPipActive() const {
    return _navigation->windowPipActive();
}

int VideoPlayerAppState::homeSection() const {
    return _navigation->homeSection();
}

void VideoPlayerAppState::setHomeSection(int homeSection) {
    _navigation->setHomeSection(homeSection);
}

int VideoPlayerAppState::themeMode() const {
    return _settings->themeMode();
}

const PlaybackSettings& VideoPlayerAppState::playbackSettings() const {
    return _settings->playbackSettings();
}

void VideoPlayerAppState::changeThemeMode(int mode) {
    _settings->changeThemeMode(mode);
}

void VideoPlayerAppState::changeSettings(const PlaybackSettings& settings) {
    _settings->changeSettings(settings);
}

VideoListModel* VideoPlayerAppState::favorites() const {
    return _lists->favorites();
}

VideoListModel* VideoPlayerAppState::watchLater() const {
    return _lists->watchLater();
}

VideoListModel* VideoPlayerAppState::recentlyPlayed() const {
    return _lists->recentlyPlayed();
}

VideoListModel* VideoPlayerAppState::continueWatching() const {
    return _lists->continueWatching();
}

void VideoPlayerAppState::refreshAll() {
    _lists->refreshAll();
}

void VideoPlayerAppState::clearHistory() {
    _lists->clearHistory();
}

bool VideoPlayerAppState::handleMediaKey(int key) {
    return _mediaKeys->handleKey(key);
}

ThumbnailService* VideoPlayerAppState::thumbnailService() const {
    return _scanService ? _services.thumbnails : nullptr;
}

double VideoPlayerAppState::liveProgress() const {
    if (_durationMs < 1)
        return 0.0;
    return std::clamp(double(_positionMs) / double(_durationMs), 0.0, 1.0);
}

// --- Sections ---

void VideoPlayerAppState::navigate(int target) {
    _navigation->navigate(target, _currentVideo && _player);
}

void VideoPlayerAppState::_onSectionChanged() {
    emit sectionChanged();
    const int shown = AppNavigation::librarySection(section());
    if (shown != _librarySection) {
        _librarySection = shown;
        emit librarySectionChanged();
    }
    const bool refreshable = AppNavigation::refreshable(section());
    if (refreshable != _refreshable) {
        _refreshable = refreshable;
        emit refreshableChanged();
    }
    _updateScreen();
}

void VideoPlayerAppState::_onPlayerLeft(bool toFloatingView) {
    if (!toFloatingView)
        _setCurrentVideo(std::nullopt);
    _lists->refreshContinueWatching();
}

void VideoPlayerAppState::_updateScreen() {
    QString screen = AppNavigation::screenFor(section(), _currentVideo.has_value(), bool(_player));
    if (screen == _screen)
        return;
    _screen = std::move(screen);
    emit screenChanged();
}

// --- Start ---

QCoro::Task<> VideoPlayerAppState::_startupScan() {
    const QPointer<RealLocalVideoScanService> scanner = _scanService.get();
    try {
        co_await scanner->scanDefaultLocations();
        if (!scanner)
            co_return;
        co_await scanner->scanAllDrives();
    } catch (const std::exception&) {
        // A failed start-up scan leaves the library as it is; the user can scan again.
    }
}

void VideoPlayerAppState::_handleJumpList() {
    const std::optional<QString> name = TaskbarService::parseJumpListArg(_arguments);
    if (!name)
        return;
    QTimer::singleShot(_timing.jumpListDelayMs, this, [this, jump = *name] {
        if (const std::optional<int> section = TaskbarService::sectionForJumpList(jump))
            navigate(*section);
    });
}

// --- Player ---

void VideoPlayerAppState::_ensurePlayer() {
    if (_player)
        return;
    _player = std::make_unique<MediaEngine>(_services.engineOptions);
    connect(_player.get(), &MediaEngine::positionChanged, this, [this](double seconds) {
        _positionMs = std::llround(seconds * 1000.0);
        emit liveProgressChanged();
    });
    connect(_player.get(), &MediaEngine::durationChanged, this, [this](double seconds) {
        _durationMs = std::llround(seconds * 1000.0);
        emit liveProgressChanged();
    });
    _mediaKeys->setEnabled(true);
    emit playerChanged();
    _updateScreen();
}

void VideoPlayerAppState::_setCurrentVideo(std::optional<VideoItem> video) {
    const bool had = _currentVideo.has_value();
    const QString previousId = currentVideoId();
    _currentVideo = std::move(video);
    if (had != hasCurrentVideo())
        emit hasCurrentVideoChanged();
    if (previousId != currentVideoId())
        emit currentVideoIdChanged();
    _updateScreen();
}

void VideoPlayerAppState::_setQueue(QList<VideoItem> queue, int index) {
    const bool hadNext = hasNext(), hadPrevious = hasPrevious();
    const int previousIndex = _queueIndex;
    _queue = std::move(queue);
    _queueIndex = index;
    if (previousIndex != _queueIndex)
        emit queueIndexChanged();
    if (hadNext != hasNext())
        emit hasNextChanged();
    if (hadPrevious != hasPrevious())
        emit hasPreviousChanged();
}

void VideoPlayerAppState::playFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    playQueue({VideoItem{.id = path,
                         .title = file.completeBaseName(),
                         .sourceType = VideoSourceType::local,
                         .path = path,
                         .fileName = file.fileName()}},
              0);
}

void VideoPlayerAppState::playQueue(QList<VideoItem> queue, int index) {
    if (index < 0 || index >= queue.size())
        return;
    const VideoItem item = queue.at(index);
    _setQueue(std::move(queue), index);
    _playVideo(item);
}

void VideoPlayerAppState::_playVideo(const VideoItem& item, bool keepView) {
    _ensurePlayer();
    _setCurrentVideo(item);
    if (!keepView)
        _navigation->showPlayer();
    // Until the player screen opens what it shows, the root opens the file itself.
    if (item.path && !item.path->isEmpty()) {
        _player->open(*item.path);
        _player->setVolume(playbackSettings().volume);
    }
}

void VideoPlayerAppState::_playNext(bool keepView) {
    if (!hasNext())
        return;
    _setQueue(_queue, _queueIndex + 1);
    _playVideo(_queue.at(_queueIndex), keepView);
}

void VideoPlayerAppState::_playPrevious(bool keepView) {
    if (_queueIndex <= 0)
        return;
    _setQueue(_queue, _queueIndex - 1);
    _playVideo(_queue.at(_queueIndex), keepView);
}

void VideoPlayerAppState::_pipSeekBy(double seconds) {
    if (!_player)
        return;
    double target = std::max(0.0, double(_positionMs) / 1000.0 + seconds);
    const double duration = double(_durationMs) / 1000.0;
    if (duration > 0 && target > duration)
        target = duration;
    _player->seek(target);
}

void VideoPlayerAppState::_pipChangeVolume(double delta) {
    if (!_player)
        return;
    const double volume = std::clamp(playbackSettings().volume + delta, 0.0, kMaxVolume);
    _settings->changeSettings(playbackSettings().copyWith({.volume = volume}));
    _player->setVolume(volume);
}

bool VideoPlayerAppState::applyShortcut(int key, int modifiers) {
    // The window picture-in-picture view carries no bindings.
    if (windowPipActive())
        return false;
    const auto pressed = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    if (pressed == Qt::ControlModifier) {
        if (key == Qt::Key_Right && hasNext()) {
            _playNext();
            return true;
        }
        if (key == Qt::Key_Left && hasPrevious()) {
            _playPrevious();
            return true;
        }
        return false;
    }
    if (pressed != Qt::NoModifier || !pipActive())
        return false;
    switch (key) {
    case Qt::Key_Left:
        _pipSeekBy(-kSeekStepSeconds);
        return true;
    case Qt::Key_Right:
        _pipSeekBy(kSeekStepSeconds);
        return true;
    case Qt::Key_Up:
        _pipChangeVolume(kVolumeStep);
        return true;
    case Qt::Key_Down:
        _pipChangeVolume(-kVolumeStep);
        return true;
    default:
        return false;
    }
}

void VideoPlayerAppState::_mediaKeyNext() {
    if (hasNext())
        _playNext(_navigation->keepsView());
    else
        _pipSeekBy(kSeekStepSeconds);
}

void VideoPlayerAppState::_mediaKeyPrevious(bool toStart) {
    if (_queueIndex >= 1)
        _playPrevious(_navigation->keepsView());
    else if (toStart)
        _player->seek(0);
    else
        _pipSeekBy(-kSeekStepSeconds);
}
