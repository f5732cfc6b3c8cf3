#include "app/video_player_app_state.h"

#include "app/taskbar_service.h"
#include "app/theme.h"
#include "mpv/mpv_library.h"
#include "database/library_store.h"
#include "app/video_list_model.h"
#include "database/database_service.h"
#include "database/settings_service.h"
#include "services/thumbnails/thumbnail_service.h"
#include "services/online/ytdlp_service.h"
#include "support/async.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

AppServices AppServices::processWide() {
    return AppServices{.store = &LibraryStore::instance(),
                       .database = &DatabaseService::instance(),
                       .resolver = &YtDlpService::instance(),
                       .thumbnails = &ThumbnailService::instance()};
}

VideoPlayerAppState::VideoPlayerAppState(QStringList arguments, AppServices services, AppTiming timing,
                                         QObject* parent)
    : QObject(parent)
    , _arguments(std::move(arguments))
    , _services(std::move(services))
    , _timing(timing)
    , _favorites(new VideoListModel(this))
    , _watchLater(new VideoListModel(this))
    , _recentlyPlayed(new VideoListModel(this))
    , _continueWatching(new VideoListModel(this))
    , _lastProgressSave(QDateTime::fromSecsSinceEpoch(0))
    , _settingsService(&SettingsService::instance())
    , _playbackSettings(_settingsService->settings()) {
    // Media keys reach the program as key events of its window.
    qApp->installEventFilter(this);
    _mediaKeyTimer.setSingleShot(true);
    _mediaKeyTimer.setInterval(_timing.mediaKeyWindowMs);
    connect(&_mediaKeyTimer, &QTimer::timeout, this, &VideoPlayerAppState::_onMediaKeyTimer);

    _scanService = std::make_unique<RealLocalVideoScanService>(*_services.thumbnails, _services.scanOptions);

    _themeMode = _playbackSettings.themeMode;
    _applyThemeMode();
    if (_playbackSettings.pipOffsetX && _playbackSettings.pipOffsetY)
        _pipOffset = QPointF(*_playbackSettings.pipOffsetX, *_playbackSettings.pipOffsetY);

    _favoritesListener = connect(_services.store, &LibraryStore::favoritesRevisionChanged, this,
                                 &VideoPlayerAppState::_onFavoritesRevision);
    _watchLaterListener = connect(_services.store, &LibraryStore::watchLaterRevisionChanged, this,
                                  &VideoPlayerAppState::_onWatchLaterRevision);
}

void VideoPlayerAppState::start() {
    MpvLibrary::preload();
    corvanel::detach(_loadPersistedState(), "[VideoPlayerApp] Loading the library failed:");
    corvanel::detach(_services.resolver->initDatabase(*_services.database));
    corvanel::detach(_startupScan());
    _handleJumpList();
}

VideoPlayerAppState::~VideoPlayerAppState() {
    try {
        qApp->removeEventFilter(this);
        disconnect(_favoritesListener);
        disconnect(_watchLaterListener);
        _mediaKeyTimer.stop();
        _scanService->dispose();
        for (VideoListModel* list : {_continueWatching, _recentlyPlayed, _favorites, _watchLater})
            list->setItems({});
        _queue.clear();
        qDebug().noquote() << "[VideoPlayerApp] Cleanup complete";
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[VideoPlayerApp] Dispose error: ") +
                                  QString::fromUtf8(e.what());
    }
}

ThumbnailService* VideoPlayerAppState::thumbnailService() const {
    return _scanService ? _services.thumbnails : nullptr;
}

double VideoPlayerAppState::liveProgress() const {
    if (_durationMs < 1)
        return 0.0;
    return std::clamp(double(_positionMs) / double(_durationMs), 0.0, 1.0);
}

QString VideoPlayerAppState::screen() const {
    switch (_section) {
    case Favorites:
        return QStringLiteral("favorites");
    case History:
        return QStringLiteral("history");
    case WatchLater:
        return QStringLiteral("watchLater");
    case Playlists:
        return QStringLiteral("playlists");
    case Settings:
        return QStringLiteral("settings");
    case Player:
        if (!_currentVideo)
            return QStringLiteral("noVideo");
        return _player ? QStringLiteral("player") : QStringLiteral("playerLoading");
    default:
        return QStringLiteral("home");
    }
}

void VideoPlayerAppState::setHomeSection(int homeSection) {
    if (homeSection == _homeSection)
        return;
    _homeSection = homeSection;
    emit changed();
}

void VideoPlayerAppState::navigate(int target) {
    const bool leavingPlayer = _section == Player && target != Player;
    const bool toFloatingView = leavingPlayer && _currentVideo && _player;
    _section = target;
    if (target != Player)
        _lastSection = target;
    if (toFloatingView)
        _pipActive = true;
    else if (leavingPlayer)
        _currentVideo.reset();
    else if (target == Player)
        _pipActive = false;
    emit changed();
    if (leavingPlayer)
        corvanel::detach(_refreshContinueWatching(), "[VideoPlayerApp] Loading continue watching failed:");
}

// --- Settings and theme ---

void VideoPlayerAppState::_applyThemeMode() {
    switch (_themeMode) {
    case AppThemeMode::system:
        Theme::instance()->setForcedDark(std::nullopt);
        break;
    case AppThemeMode::light:
        Theme::instance()->setForcedDark(false);
        break;
    case AppThemeMode::dark:
        Theme::instance()->setForcedDark(true);
        break;
    }
}

void VideoPlayerAppState::_saveSettings() {
    corvanel::detach(_settingsService->saveSettings(_playbackSettings),
                     "[VideoPlayerApp] Saving settings failed:");
}

void VideoPlayerAppState::changeThemeMode(int mode) {
    if (mode < int(AppThemeMode::system) || mode > int(AppThemeMode::dark))
        return;
    _themeMode = AppThemeMode(mode);
    _playbackSettings = _playbackSettings.copyWith({.themeMode = _themeMode});
    _applyThemeMode();
    emit changed();
    _saveSettings();
}

void VideoPlayerAppState::changeSettings(const PlaybackSettings& settings) {
    _playbackSettings = settings;
    emit changed();
    _saveSettings();
}

// --- Library lists ---

QCoro::Task<> VideoPlayerAppState::_loadPersistedState() {
    QPointer<VideoPlayerAppState> self(this);
    LibraryStore& store = _store();
    QList<VideoItem> favorites = co_await store.loadFavorites();
    QList<VideoItem> recentlyPlayed = co_await store.loadRecentlyPlayed();
    QList<VideoItem> watchLater = co_await store.loadWatchLater();
    QList<VideoItem> continueWatching = co_await store.loadContinueWatching();
    if (!self)
        co_return;
    _favorites->setItems(std::move(favorites));
    _recentlyPlayed->setItems(std::move(recentlyPlayed));
    _watchLater->setItems(std::move(watchLater));
    _continueWatching->setItems(std::move(continueWatching));
    emit changed();
}

void VideoPlayerAppState::refreshAll() {
    corvanel::detach(_refreshAll(), "[VideoPlayerApp] Refresh failed:");
}

QCoro::Task<> VideoPlayerAppState::_refreshAll() {
    QPointer<VideoPlayerAppState> self(this);
    co_await _loadPersistedState();
    if (self)
        emit showAppSnackBar(QStringLiteral("Refreshed"));
}

QCoro::Task<> VideoPlayerAppState::_refreshContinueWatching() {
    co_await _reloadList(_store().loadContinueWatching(), _continueWatching);
}

void VideoPlayerAppState::_onFavoritesRevision() {
    corvanel::detach(_reloadList(_store().loadFavorites(), _favorites),
                     "[VideoPlayerApp] Loading favorites failed:");
}

void VideoPlayerAppState::_onWatchLaterRevision() {
    corvanel::detach(_reloadList(_store().loadWatchLater(), _watchLater),
                     "[VideoPlayerApp] Loading watch later failed:");
}

QCoro::Task<> VideoPlayerAppState::_reloadList(QCoro::Task<QList<VideoItem>> load, VideoListModel* list) {
    QPointer<VideoPlayerAppState> self(this);
    QList<VideoItem> items = co_await std::move(load);
    if (!self)
        co_return;
    list->setItems(std::move(items));
    emit changed();
}

void VideoPlayerAppState::clearHistory() {
    _recentlyPlayed->setItems({});
    emit changed();
    corvanel::detach(_store().clearHistory(), "[VideoPlayerApp] Clearing history failed:");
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
    // Keys belong to the program, not to mpv; the volume may go up to 200 %.
    _player->setMpvProperty(QStringLiteral("volume-max"), QStringLiteral("200"));
    _player->setMpvProperty(QStringLiteral("input-media-keys"), QStringLiteral("no"));
    _player->setMpvProperty(QStringLiteral("input-vo-keyboard"), QStringLiteral("no"));
    _player->setMpvProperty(QStringLiteral("input-default-bindings"), QStringLiteral("no"));
    connect(_player.get(), &MediaEngine::positionChanged, this, [this](double seconds) {
        _positionMs = std::llround(seconds * 1000.0);
        if (_positionMs > 0)
            _advancing = false;
        emit progressChanged();
    });
    connect(_player.get(), &MediaEngine::durationChanged, this, [this](double seconds) {
        _durationMs = std::llround(seconds * 1000.0);
        emit progressChanged();
    });
}

void VideoPlayerAppState::playFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    const VideoItem item{.id = path,
                         .title = file.completeBaseName(),
                         .sourceType = VideoSourceType::local,
                         .path = path,
                         .fileName = file.fileName()};
    _queue = {item};
    _queueIndex = 0;
    _playVideo(item);
}

void VideoPlayerAppState::_playVideo(const VideoItem& item, bool keepView) {
    _ensurePlayer();
    _currentVideo = item;
    if (!keepView) {
        _section = Player;
        _pipActive = false;
    }
    emit changed();
    // Until the player screen opens what it shows, the root opens the file itself.
    if (item.path && !item.path->isEmpty()) {
        _player->open(*item.path);
        _player->setVolume(_playbackSettings.volume);
    }
}

void VideoPlayerAppState::_playNext(bool keepView) {
    if (!hasNext())
        return;
    ++_queueIndex;
    _playVideo(_queue.at(_queueIndex), keepView);
}

void VideoPlayerAppState::_playPrevious(bool keepView) {
    if (_queueIndex <= 0)
        return;
    --_queueIndex;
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
    const double volume = std::clamp(_playbackSettings.volume + delta, 0.0, kMaxVolume);
    _playbackSettings = _playbackSettings.copyWith({.volume = volume});
    emit changed();
    _player->setVolume(volume);
    _saveSettings();
}

bool VideoPlayerAppState::applyShortcut(int key, int modifiers) {
    // The window picture-in-picture view carries no bindings.
    if (_windowPipActive)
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
    if (pressed != Qt::NoModifier || !_pipActive)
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

// --- Media keys ---

bool VideoPlayerAppState::eventFilter(QObject* watched, QEvent* event) {
    // A key event travels from the window to its items through the application;
    // looking at the window's copy only counts each press once.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched))
        return handleMediaKey(static_cast<QKeyEvent*>(event)->key());
    return false;
}

bool VideoPlayerAppState::handleMediaKey(int key) {
    if (!_player)
        return false;
    switch (key) {
    case Qt::Key_MediaNext:
        _mediaKeyNext();
        return true;
    case Qt::Key_MediaPrevious:
        _mediaKeyPrevious(false);
        return true;
    case Qt::Key_MediaStop:
        _player->stop();
        return true;
    case Qt::Key_VolumeUp:
        _pipChangeVolume(kVolumeStep);
        return true;
    case Qt::Key_VolumeDown:
        _pipChangeVolume(-kVolumeStep);
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        ++_mediaKeyPresses;
        _mediaKeyTimer.start();
        return true;
    default:
        return false;
    }
}

void VideoPlayerAppState::_onMediaKeyTimer() {
    const int presses = std::exchange(_mediaKeyPresses, 0);
    if (presses == 1)
        _player->playOrPause();
    else if (presses == 2)
        _mediaKeyNext();
    else if (presses >= 3)
        _mediaKeyPrevious(true);
}

void VideoPlayerAppState::_mediaKeyNext() {
    if (hasNext())
        _playNext(_keepView());
    else
        _pipSeekBy(kSeekStepSeconds);
}

void VideoPlayerAppState::_mediaKeyPrevious(bool toStart) {
    if (_queueIndex >= 1)
        _playPrevious(_keepView());
    else if (toStart)
        _player->seek(0);
    else
        _pipSeekBy(-kSeekStepSeconds);
}
