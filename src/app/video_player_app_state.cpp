#include "app/video_player_app_state.h"

#include "app/taskbar_service.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

VideoPlayerAppState::VideoPlayerAppState(QStringList arguments, AppTiming timing, QObject* parent)
    : QObject(parent)
    , _arguments(std::move(arguments))
    , _timing(timing)
    , _lastProgressSave(QDateTime::fromSecsSinceEpoch(0)) {
    // Media keys reach the program as key events of its window.
    qApp->installEventFilter(this);
    _mediaKeyTimer.setSingleShot(true);
    _mediaKeyTimer.setInterval(_timing.mediaKeyWindowMs);
    connect(&_mediaKeyTimer, &QTimer::timeout, this, &VideoPlayerAppState::_onMediaKeyTimer);
}

void VideoPlayerAppState::start() {
    _handleJumpList();
}

VideoPlayerAppState::~VideoPlayerAppState() {
    try {
        qApp->removeEventFilter(this);
        _mediaKeyTimer.stop();
        _continueWatching.clear();
        _recentlyPlayed.clear();
        _favorites.clear();
        _watchLater.clear();
        _queue.clear();
        qDebug().noquote() << "[VideoPlayerApp] Cleanup complete";
    } catch (const std::exception& e) {
        qDebug().noquote() << "[VideoPlayerApp] Dispose error:" << e.what();
    }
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
        return _hasPlayer ? QStringLiteral("player") : QStringLiteral("playerLoading");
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
    const bool toFloatingView = leavingPlayer && _currentVideo && _hasPlayer;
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

bool VideoPlayerAppState::eventFilter(QObject* watched, QEvent* event) {
    // A key event travels from the window to its items through the application;
    // looking at the window's copy only counts each press once.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched))
        return handleMediaKey(static_cast<QKeyEvent*>(event)->key());
    return false;
}

bool VideoPlayerAppState::handleMediaKey(int key) {
    if (!_hasPlayer)
        return false;
    switch (key) {
    case Qt::Key_MediaNext:
        emit mediaKeyAction(MediaKeyAction::next);
        return true;
    case Qt::Key_MediaPrevious:
        emit mediaKeyAction(MediaKeyAction::previous);
        return true;
    case Qt::Key_MediaStop:
        emit mediaKeyAction(MediaKeyAction::stop);
        return true;
    case Qt::Key_VolumeUp:
        emit mediaKeyAction(MediaKeyAction::volumeUp);
        return true;
    case Qt::Key_VolumeDown:
        emit mediaKeyAction(MediaKeyAction::volumeDown);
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
        emit mediaKeyAction(MediaKeyAction::togglePlay);
    else if (presses == 2)
        emit mediaKeyAction(MediaKeyAction::next);
    else if (presses >= 3)
        emit mediaKeyAction(MediaKeyAction::previous);
}
