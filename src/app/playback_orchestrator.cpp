/*
 * Takes a video from the request to play it through to its stored progress. A request sets the
 * queue and reaches _playVideo; _startVideo then waits for the stored resume point and preferences
 * before the session loads the video, and a request number lets only the newest one get that far.
 * Engine signals come back as positions, which feed the progress, and as the end of a video, which
 * leads to a repeat, a countdown or the next item. Methods change the state first and then call
 * _announce, which emits the signals for the values that differ from the last snapshot.
 */
#include "app/playback_orchestrator.h"

#include "app/app_navigation.h"
#include "app/app_settings.h"
#include "app/command_line_videos.h"
#include "app/library_lists.h"
#include "app/log_categories.h"
#include "database/library_store.h"
#include "services/online/online_link_rules.h"
#include "services/online/ytdlp_service.h"
#include "support/async.h"
#include "support/clock.h"
#include "support/log_categories.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// The first element with the item's id.
qsizetype indexOf(const QList<VideoItem>& list, const VideoItem& item) {
    const auto found = std::find(list.cbegin(), list.cend(), item);
    return found == list.cend() ? -1 : found - list.cbegin();
}

} // namespace

// Neither engine nor session is made here; they wait for the first play request. The last save
// starts at the epoch, so the first progress report is past the save gap and is written at once.
PlaybackOrchestrator::PlaybackOrchestrator(Services services, PlaybackTiming timing,
                                           std::unique_ptr<Ticker> countdownTicker, QObject* parent)
    : QObject(parent)
    , _store(services.store)
    , _resolver(services.resolver)
    , _navigation(services.navigation)
    , _lists(services.lists)
    , _settings(services.settings)
    , _engineOptions(std::move(services.engineOptions))
    , _timing(timing)
    , _countdown(std::move(countdownTicker))
    , _lastProgressSave(QDateTime::fromSecsSinceEpoch(0)) {
    // The card's visibility depends on the seconds left, so each tick also has to go through
    // _announce.
    connect(&_countdown, &AutoNextCountdown::secondsLeftChanged, this, [this] {
        emit autoNextCountdownChanged();
        _announce();
    });
    // The countdown ran out: the next item, in the full player.
    connect(&_countdown, &AutoNextCountdown::finished, this, [this] { advanceNext(); });
    // The lists also change by reloads; the current video's flags follow them.
    for (VideoListModel* list : {_lists.favorites(), _lists.watchLater()}) {
        connect(list, &QAbstractItemModel::modelReset, this, &PlaybackOrchestrator::_announce);
        connect(list, &QAbstractItemModel::rowsInserted, this, &PlaybackOrchestrator::_announce);
        connect(list, &QAbstractItemModel::rowsRemoved, this, &PlaybackOrchestrator::_announce);
    }
    // A countdown left running after the user went to another section would start the next video
    // and pull the player back up.
    connect(&_navigation, &AppNavigation::sectionChanged, this, [this] {
        if (_navigation.section() != AppNavigation::Player)
            cancelAutoNext();
        _announce();
    });
    for (auto changed : {&AppNavigation::pipActiveChanged, &AppNavigation::windowPipActiveChanged})
        connect(&_navigation, changed, this, &PlaybackOrchestrator::_announce);
    connect(&_navigation, &AppNavigation::playerLeft, this, &PlaybackOrchestrator::_onPlayerLeft);
    // Before the first play there is no session to tell; _ensurePlayer reads the settings in use
    // when it makes one.
    connect(&_settings, &AppSettings::playbackSettingsChanged, this, [this] {
        if (_session)
            _session->setSettings(_settings.playbackSettings());
    });
}

PlaybackOrchestrator::~PlaybackOrchestrator() = default;

bool PlaybackOrchestrator::isCurrentFavorite() const {
    return _currentVideo && _lists.isFavorite(*_currentVideo);
}

bool PlaybackOrchestrator::isCurrentWatchLater() const {
    return _currentVideo && _lists.isWatchLater(*_currentVideo);
}

// The queue can be replaced while the countdown runs, so a next item is checked here again and not
// just when the countdown starts.
bool PlaybackOrchestrator::autoNextCardShown() const {
    return autoNextCountdown() > 0 && _navigation.section() == AppNavigation::Player &&
           !_navigation.keepsView() && hasNext();
}

// Gives 0 while the length is unknown, which also avoids a division by zero. Both values are
// converted first, as whole numbers would divide to 0: 30000 of 120000 ms is 0.25. The clamp
// covers a position reported past the length.
double PlaybackOrchestrator::liveProgress() const {
    if (_durationMs < 1)
        return 0.0;
    return std::clamp(double(_positionMs) / double(_durationMs), 0.0, 1.0);
}

// Call this after a change is complete, not between its steps: listeners read the getters at once
// and would see half of it.
void PlaybackOrchestrator::_announce() {
    const Announced now{.player = _player.get(),
                        .currentVideoId = currentVideoId(),
                        .hasCurrentVideo = hasCurrentVideo(),
                        .videoRevision = _videoRevision,
                        .currentTitle = currentTitle(),
                        .resumeSeconds = _resumeSeconds,
                        .isCurrentFavorite = isCurrentFavorite(),
                        .isCurrentWatchLater = isCurrentWatchLater(),
                        .queueIndex = _queueIndex,
                        .hasNext = hasNext(),
                        .hasPrevious = hasPrevious(),
                        .liveProgress = liveProgress(),
                        .progressingVideoId = progressingVideoId(),
                        .nextTitle = nextTitle(),
                        .autoNextCardShown = autoNextCardShown()};
    // The new snapshot is stored before the first signal goes out. A slot that leads back into
    // this method then compares with the new values and does not announce the same change again.
    const Announced before = std::exchange(_announced, now);
    if (now.player != before.player)
        emit playerChanged();
    if (now.hasCurrentVideo != before.hasCurrentVideo)
        emit hasCurrentVideoChanged();
    if (now.currentVideoId != before.currentVideoId)
        emit currentVideoIdChanged();
    // Refreshed details keep the video's id, so the revision count is what tells that the record
    // was replaced.
    if (now.videoRevision != before.videoRevision)
        emit currentVideoChanged();
    if (now.currentTitle != before.currentTitle)
        emit currentTitleChanged();
    if (now.resumeSeconds != before.resumeSeconds)
        emit resumeSecondsChanged();
    if (now.isCurrentFavorite != before.isCurrentFavorite)
        emit isCurrentFavoriteChanged();
    if (now.isCurrentWatchLater != before.isCurrentWatchLater)
        emit isCurrentWatchLaterChanged();
    if (now.queueIndex != before.queueIndex)
        emit queueIndexChanged();
    if (now.hasNext != before.hasNext)
        emit hasNextChanged();
    if (now.hasPrevious != before.hasPrevious)
        emit hasPreviousChanged();
    if (now.liveProgress != before.liveProgress)
        emit liveProgressChanged();
    if (now.progressingVideoId != before.progressingVideoId)
        emit progressingVideoIdChanged();
    if (now.nextTitle != before.nextTitle)
        emit nextTitleChanged();
    if (now.autoNextCardShown != before.autoNextCardShown)
        emit autoNextCardShownChanged();
}

QString PlaybackOrchestrator::nextTitle() const {
    const std::optional<int> next = nextIndex();
    return next ? _queue.at(*next).title : QString();
}

// Follows the play order, which differs from the queue's own order when shuffled, and wraps round
// only when all videos loop. Looping one video does not count here, so the next button still moves
// on in that mode.
std::optional<int> PlaybackOrchestrator::nextIndex() const {
    return _order.after(_queueIndex, _loopMode == LoopMode::All);
}

std::optional<int> PlaybackOrchestrator::previousIndex() const {
    return _order.before(_queueIndex, _loopMode == LoopMode::All);
}

// The play order holds positions in the queue, so it has to be rebuilt whenever the queue is
// replaced or shuffle changes; an old order could point past the end of a shorter queue.
void PlaybackOrchestrator::_reorder() {
    _order.reset(int(_queue.size()), _queueIndex, _shuffle);
    _failuresInARow = 0;
}

// The mode decides whether the order wraps, so it can change hasNext without any move: on the last
// item, going from Off to All makes it true.
void PlaybackOrchestrator::setLoopMode(LoopMode mode) {
    if (std::exchange(_loopMode, mode) == mode)
        return;
    emit loopModeChanged();
    _announce();
}

void PlaybackOrchestrator::cycleLoopMode() {
    switch (_loopMode) {
    case LoopMode::Off:
        return setLoopMode(LoopMode::One);
    case LoopMode::One:
        return setLoopMode(LoopMode::All);
    case LoopMode::All:
        return setLoopMode(LoopMode::Off);
    }
}

void PlaybackOrchestrator::setShuffle(bool on) {
    if (std::exchange(_shuffle, on) == on)
        return;
    // The order is rebuilt before the signals, so that a listener asking for the next title gets
    // it from the new order.
    _reorder();
    emit shuffleChanged();
    _announce();
}

// Does not announce anything itself: the caller does so once its other changes are made. The
// revision goes up even when the same video is set again.
void PlaybackOrchestrator::_setCurrentVideo(std::optional<VideoItem> video) {
    _currentVideo = std::move(video);
    ++_videoRevision;
}

// --- The player ---

void PlaybackOrchestrator::_ensurePlayer() {
    // Runs its body once. Engine and session are made together, so code that has passed through
    // here may use _session without a check; the engine comes first because the session works on
    // it.
    if (_player)
        return;
    // The engine's defaults leave the keys to the program and let the volume go to 200 %.
    _player = std::make_unique<MediaEngine>(_engineOptions);
    _session = std::make_unique<PlaybackSession>(*_player, &_resolver, &_store, _timing.player);
    _session->setSettings(_settings.playbackSettings());
    connect(_session.get(), &PlaybackSession::settingsChangeRequested, &_settings,
            &AppSettings::changeSettings);
    connect(_session.get(), &PlaybackSession::showAppSnackBar, this, &PlaybackOrchestrator::showAppSnackBar);
    connect(_session.get(), &PlaybackSession::stateChanged, this, &PlaybackOrchestrator::_onSessionState);
    connect(_player.get(), &MediaEngine::positionChanged, this, [this](double seconds) {
        _positionMs = std::llround(seconds * 1000.0);
        // A position above zero proves that a video really plays. That ends the move to the next
        // item, so its own end counts again, and it breaks the row of failures.
        if (_positionMs > 0) {
            _advancing = false;
            _failuresInARow = 0;
        }
        _announce();
        // Progress follows the engine, so it is kept wherever the video is shown.
        if (_positionsAreProgress)
            onPlaybackProgress(int(seconds), int(_player->duration()));
    });
    connect(_player.get(), &MediaEngine::durationChanged, this, [this](double seconds) {
        _durationMs = std::llround(seconds * 1000.0);
        _followLoadedFile();
        _announce();
    });
    connect(_player.get(), &MediaEngine::playingChanged, this, &PlaybackOrchestrator::_followLoadedFile);
    connect(_player.get(), &MediaEngine::completed, this, &PlaybackOrchestrator::_onPlaybackCompleted);
    connect(_player.get(), &MediaEngine::soundOutputFailed, this,
            [this] { emit showAppSnackBar(noSoundOutputText()); });
    emit sessionChanged();
    _announce();
}

// Steps in just for the picture-in-picture views, where a failed video is skipped. In the full
// player the queue stays on the failed item.
void PlaybackOrchestrator::_onSessionState() {
    if (_session->state() != PlaybackSession::State::Failed || !_navigation.keepsView())
        return;
    qCWarning(lcApp).noquote() << "[VideoPlayerApp] Loading in a picture-in-picture view failed:"
                               << _session->loader().errorText();
    // A queue that loops round stops once every item has failed in turn.
    if (hasNext() && ++_failuresInARow < _queue.size()) {
        // With three looping items the first and second failure move on (1 and 2 are below 3), and
        // the third stops. The flag keeps an end reported during the change from moving the queue
        // once more.
        _advancing = true;
        playNext(/*keepView=*/true);
    }
}

// A paused file with a known length matches neither branch and keeps its flag: false before its
// first play, true after it. A pause therefore does not stop progress from being kept.
void PlaybackOrchestrator::_followLoadedFile() {
    // The load opens a file paused and makes the resume seek before it plays: the
    // positions of a file until it first plays are not progress.
    if (_player->duration() <= 0)
        _positionsAreProgress = false;
    else if (_player->playing())
        _positionsAreProgress = true;
}

// --- Starting videos ---

void PlaybackOrchestrator::_playVideo(const VideoItem& item, bool keepView, bool startOver) {
    // A link that cannot be played is turned down before anything is touched, so the engine, the
    // countdown and the play history stay as they are.
    if (item.path) {
        if (const std::optional<QString> reason = OnlineLinkRules::unsupportedReason(*item.path)) {
            emit showAppSnackBar(*reason);
            return;
        }
    }
    qCDebug(lcPlayStart) << "play requested" << item.id;
    cancelAutoNext();
    _ensurePlayer();
    // What the previous video reached since its last save is kept before it goes.
    _flushHeldProgress();
    _lists.recordPlay(item);
    // The new number makes every earlier start that is still waiting give up. The start runs on
    // its own after this method returns, and an exception from it ends in the log.
    corvanel::detach(_startVideo(item, keepView, startOver, ++_playRequest), lcApp,
                     "[VideoPlayerApp] Starting a video failed:");
}

QCoro::Task<> PlaybackOrchestrator::_startVideo(VideoItem item, bool keepView, bool startOver,
                                                quint64 request) {
    QPointer<PlaybackOrchestrator> self(this);
    // Tests the guarded pointer first: if this object was deleted during a wait, reading
    // _playRequest would touch freed memory. Every wait below must be followed by this test before
    // a member is used.
    const auto superseded = [&] { return !self || request != _playRequest; };
    int resumeSeconds = 0;
    std::optional<PlaybackPrefsRow> prefs;
    try {
        // Both reads are queued at once: one wait for the database, not two.
        std::optional<QCoro::Task<std::optional<int>>> resumeRead;
        // Starting over makes no read at all, and the resume point stays 0.
        if (!startOver)
            resumeRead.emplace(_store.resumePosition(item));
        QCoro::Task<std::optional<PlaybackPrefsRow>> prefsRead = _store.loadPlaybackPrefs(item);
        if (resumeRead)
            resumeSeconds = (co_await std::move(*resumeRead)).value_or(0);
        if (superseded())
            co_return;
        // When this read fails, the resume point already read stays in use. When the first one
        // fails, this line is skipped and both keep their defaults.
        prefs = co_await std::move(prefsRead);
    } catch (const std::exception& e) {
        // The video still plays, from the start and with the player's defaults.
        qCWarning(lcApp).noquote() << "[VideoPlayerApp] Reading the resume position and preferences failed:"
                                   << e.what();
    }
    // Also reached after a failed read, where no test has been made since the wait.
    if (superseded())
        co_return;
    qCDebug(lcPlayStart) << "resume point and preferences read";

    _resumeSeconds = resumeSeconds;
    _currentPrefs = std::move(prefs);
    // The current video is set before the session plays it, because progress reports are dropped
    // unless the loaded video has the current one's id.
    _setCurrentVideo(item);
    _announce();
    // With keepView the section and any picture-in-picture view stay as they are, so a change of
    // video does not bring up the full player.
    if (!keepView)
        _navigation.showPlayer();
    _session->play(item, resumeSeconds, _currentPrefs);
    _prefetchNeighbors();
}

void PlaybackOrchestrator::playFromQueue(const QList<VideoItem>& list, const VideoItem& item,
                                         bool startOver) {
    _queueFromPlaylist = false;
    emit queueLeftPlaylist();
    const qsizetype index = indexOf(list, item);
    // An item that is missing from the list, for example after a reload, still plays, as a queue
    // of its own without neighbours.
    if (index < 0) {
        _queue = {item};
        _queueIndex = 0;
    } else {
        _queue = list;
        _queueIndex = int(index);
    }
    _reorder();
    _announce();
    emit queueChanged();
    _playVideo(item, false, startOver);
}

void PlaybackOrchestrator::playSingle(const VideoItem& item) {
    playFromQueue({item}, item);
}

void PlaybackOrchestrator::playFromHome(const VideoItem& item) {
    if (indexOf(_lists.continueWatching()->items(), item) >= 0)
        playFromQueue(_lists.continueWatching()->items(), item);
    else
        playSingle(item);
}

void PlaybackOrchestrator::playContinue(const VideoItem& item, bool startOver) {
    playFromQueue(_lists.continueWatching()->items(), item, startOver);
}

// Refused arguments each get a message but do not hold back the others: the accepted ones form the
// queue, and the first of them plays.
void PlaybackOrchestrator::playArguments(const QStringList& arguments) {
    const CommandLineVideos named = CommandLineVideos::fromArguments(arguments);
    for (const QString& refusal : named.refusals)
        emit showAppSnackBar(refusal);
    if (!named.videos.isEmpty())
        playFromQueue(named.videos, named.videos.constFirst());
}

// An empty list changes nothing, so the old queue and the running video stay. Unlike
// playFromQueue, this leaves the playlist flag alone.
void PlaybackOrchestrator::playQueue(QList<VideoItem> queue, int index) {
    if (queue.isEmpty())
        return;
    replaceQueue(std::move(queue), index);
    // Reads the stored index and not the argument, which may have been out of range: 7 in a queue
    // of three has become 2.
    _playVideo(_queue.at(_queueIndex));
}

// --- The queue ---

void PlaybackOrchestrator::replaceQueue(QList<VideoItem> queue, int index) {
    _queue = std::move(queue);
    // An empty queue has the index -1. It needs a case of its own because a clamp between 0 and -1
    // is undefined.
    _queueIndex = _queue.isEmpty() ? -1 : std::clamp(index, 0, int(_queue.size()) - 1);
    _reorder();
    _announce();
    emit queueChanged();
}

// Updates the shown record alone; queue, lists and database are left out, which
// updateVideoMetadata covers.
void PlaybackOrchestrator::replaceCurrentVideo(const VideoItem& item) {
    if (!_currentVideo || _currentVideo->id != item.id)
        return;
    _setCurrentVideo(item);
    _announce();
}

// The play order is not rebuilt: after a jump in a shuffled queue, the next item is the one that
// follows the chosen one in the existing order.
void PlaybackOrchestrator::playQueueIndex(int index) {
    if (index < 0 || index >= _queue.size())
        return;
    _queueIndex = index;
    _announce();
    _playVideo(_queue.at(index));
}

void PlaybackOrchestrator::playNext(bool keepView) {
    const std::optional<int> next = nextIndex();
    if (!next)
        return;
    // The queue moves on at once, while the current video changes only after the database reads in
    // _startVideo. For that time the two can name different items.
    _queueIndex = *next;
    _announce();
    _playVideo(_queue.at(_queueIndex), keepView);
}

void PlaybackOrchestrator::playPrevious(bool keepView) {
    const std::optional<int> previous = previousIndex();
    if (!previous)
        return;
    _queueIndex = *previous;
    _announce();
    _playVideo(_queue.at(_queueIndex), keepView);
}

void PlaybackOrchestrator::advanceNext(bool keepView) {
    cancelAutoNext();
    // Set before the change begins: a second end reported by the finishing video would otherwise
    // skip an item.
    _advancing = true;
    playNext(keepView);
}

void PlaybackOrchestrator::_onPlaybackCompleted() {
    if (_advancing)
        return;
    // Comes first, since the steps below may start another video, whose reports would take the
    // place of the last one.
    _recordCompletion();
    const bool keepView = _navigation.keepsView();
    // Looping one video, or a whole queue of one, plays it again from its start.
    if (_loopMode == LoopMode::One || (_loopMode == LoopMode::All && _queue.size() == 1)) {
        if (_player)
            _player->play();
        return;
    }
    if (hasNext()) {
        // A playlist runs on without a pause, and so does a picture-in-picture view, where the
        // countdown card is not shown.
        if (_queueFromPlaylist || keepView)
            advanceNext(keepView);
        else
            _startAutoNextCountdown();
    } else if (keepView && _queueFromPlaylist && !_queue.isEmpty()) {
        // A playlist in a picture-in-picture view starts over at the top.
        _advancing = true;
        // The top is the first item in play order, which in a shuffled queue need not be item 0.
        _queueIndex = _order.order().constFirst();
        _announce();
        _playVideo(_queue.at(_queueIndex), true);
    }
}

void PlaybackOrchestrator::_startAutoNextCountdown() {
    _countdown.start();
}

void PlaybackOrchestrator::cancelAutoNext() {
    _countdown.cancel();
}

void PlaybackOrchestrator::_prefetchNeighbors() {
    // The previous item and the next three, in play order.
    QList<int> neighbors;
    if (const std::optional<int> previous = previousIndex())
        neighbors.append(*previous);
    std::optional<int> next = nextIndex();
    // Stops on reaching the current item or one already listed, which happens in short looping
    // queues. With four items in plain order and the first one playing, the list becomes 3, 1, 2:
    // the third step finds 3 again and ends.
    for (int ahead = 0; next && ahead < 3 && *next != _queueIndex && !neighbors.contains(*next); ++ahead) {
        neighbors.append(*next);
        next = _order.after(*next, _loopMode == LoopMode::All);
    }
    for (const int index : neighbors) {
        const std::optional<QString>& path = _queue.at(index).path;
        if (path && OnlineLinkRules::needsResolving(*path))
            _resolver.prefetch(*path);
    }
}

// --- Progress ---

void PlaybackOrchestrator::onPlaybackProgress(int positionSeconds, int durationSeconds) {
    if (!_currentVideo || durationSeconds <= 0)
        return;
    // Only reports about the video whose media is in the player count: a report
    // still about the previous video must not become the new one's resume point.
    if (!_player || _player->loadedVideoId() != _currentVideo->id)
        return;
    // Kept even when it is not written now, so that a flush or saveProgressNow can still store it.
    _lastReport = ProgressReport{*_currentVideo, positionSeconds, durationSeconds};
    // The gap itself still counts as too early: with a gap of 10 seconds, a report 10 seconds
    // after the last save is held and one at 11 is written.
    if (_lastProgressSave.secsTo(Clock::now()) <= _timing.progressSaveGapSeconds) {
        _lastReportSaved = false;
        return;
    }
    _saveProgress(*_lastReport);
}

void PlaybackOrchestrator::_saveProgress(const ProgressReport& report) {
    corvanel::detach(_storeProgress(report), lcApp, "[VideoPlayerApp] Saving progress failed:");
}

// Can be awaited, unlike _saveProgress, so a caller can wait until the write is done.
QCoro::Task<> PlaybackOrchestrator::saveProgressNow() {
    // The player's own position: the last report may be up to a second behind. A
    // video that ended was stored as finished.
    if (_player && _currentVideo && _positionsAreProgress && !_player->ended() &&
        _player->loadedVideoId() == _currentVideo->id && _player->duration() >= 1) {
        const ProgressReport now{*_currentVideo, int(_player->position()), int(_player->duration())};
        // A position in the same whole second as the last report is not taken over, which spares a
        // second write of a value already stored.
        if (!_lastReport || _lastReport->video.id != now.video.id ||
            _lastReport->positionSeconds != now.positionSeconds) {
            _lastReport = now;
            _lastReportSaved = false;
        }
    }
    if (_lastReport && !_lastReportSaved)
        co_await _storeProgress(*_lastReport);
}

// Takes the report by value, because _lastReport can be replaced while the write is under way.
QCoro::Task<> PlaybackOrchestrator::_storeProgress(ProgressReport report) {
    // Both marks are set before the wait. Reports that arrive during the write are then measured
    // against this save and do not start another one.
    _lastReportSaved = true;
    _lastProgressSave = Clock::now();
    // The lists on screen show what is stored, without waiting for a reload.
    const LibraryStore::SavedProgress saved =
        LibraryStore::savedProgress(report.durationSeconds, report.positionSeconds);
    _lists.showProgress(report.video, saved.progress, saved.completed);
    co_await _store.saveProgress(report.video, report.durationSeconds, report.positionSeconds);
}

// A report names its own video, so this stores it correctly even after the queue has moved on to
// another item.
void PlaybackOrchestrator::_flushHeldProgress() {
    if (_lastReport && !_lastReportSaved)
        _saveProgress(*_lastReport);
}

void PlaybackOrchestrator::_recordCompletion() {
    // Whole-second reports stop short of the end (5 of a 6-second clip is 83 %):
    // a video that played to its end is stored as finished.
    if (_lastReport && _currentVideo && _lastReport->video.id == _currentVideo->id) {
        _lastReport->positionSeconds = _lastReport->durationSeconds;
        _saveProgress(*_lastReport);
    } else {
        // Without a report about the current video its length is not known here, so just a report
        // still held is written.
        _flushHeldProgress();
    }
}

void PlaybackOrchestrator::exitPlayer() {
    cancelAutoNext();
    _flushHeldProgress();
    _navigation.leavePlayer();
    // Cleared before the session stops: positions reported while stopping find no current video
    // and cannot overwrite the resume point just saved.
    _setCurrentVideo(std::nullopt);
    _announce();
    if (_session)
        _session->stop();
    _lists.refreshContinueWatching();
}

// Lets go of the video but leaves the engine and the queue alone; stopping playback is up to the
// caller.
void PlaybackOrchestrator::clearCurrentVideo() {
    if (!_currentVideo)
        return;
    _flushHeldProgress();
    _setCurrentVideo(std::nullopt);
    _announce();
}

void PlaybackOrchestrator::closeFloatingView() {
    if (_player)
        _player->stop();
    _navigation.hideFloatingView();
}

void PlaybackOrchestrator::_onPlayerLeft(bool toFloatingView) {
    // In the floating view the video plays on, so it has to stay current for its progress to be
    // kept.
    if (!toFloatingView)
        clearCurrentVideo();
    _lists.refreshContinueWatching();
}

// --- Library lists ---

void PlaybackOrchestrator::toggleFavoriteCurrent() {
    // The flag's signal comes by way of the list: its row changes are connected to _announce in
    // the constructor.
    if (_currentVideo)
        _lists.toggleFavorite(*_currentVideo);
}

void PlaybackOrchestrator::toggleWatchLaterCurrent() {
    if (_currentVideo)
        _lists.toggleWatchLater(*_currentVideo);
}

void PlaybackOrchestrator::updateVideoMetadata(const VideoItem& item) {
    if (_currentVideo && _currentVideo->id == item.id)
        _setCurrentVideo(item);
    const qsizetype queued = indexOf(_queue, item);
    // The id is the same, so queue index and play order stay valid. If the video is queued twice,
    // the first entry is the one replaced.
    if (queued >= 0)
        _queue[queued] = item;
    emit queueChanged();
    _lists.replaceVideo(item);
    _announce();
    // The write is not waited for: the screen already shows the new details, and a failed write is
    // logged.
    corvanel::detach(_store.saveVideo(item), lcApp, "[VideoPlayerApp] Refreshing the video failed:");
}
