/*
 * Loads a video into the media engine and turns the engine's signals into the state a player
 * screen shows: loading, started, position, error text and quality. Each load goes from loadVideo
 * through the online or local opening to a shared step that seeks while paused and then plays. The
 * work runs in coroutines, so each load takes a number, and a coroutine that wakes after a wait
 * compares it before touching shared state, giving way to a newer load. Start failures, quality
 * changes and user retries all end in loadVideo again. An engine and a video must be set first,
 * otherwise loadVideo does nothing.
 */
#include "app/playback/player_loader.h"

#include "app/log_categories.h"
#include "app/playback/player_texts.h"
#include "models/ytdlp_types.h"
#include "mpv/mpv_properties.h"
#include "player/engine_wait.h"
#include "player/media_engine.h"
#include "player/playback_error.h"
#include "services/online/online_link_rules.h"
#include "services/online/ytdlp_service.h"
#include "support/async.h"
#include "support/clock.h"
#include "support/log_categories.h"

#include <QCoroTimer>
#include <QDebug>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

namespace {

// Tries in total, not retries: three commands with at most two pauses between them.
constexpr int kAudioAddAttempts = 3;

// Picks the route in loadVideo: a match is opened online, other text is taken as a path on disk.
bool isHttpLink(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

} // namespace

PlayerLoader::PlayerLoader(const PlayerTiming& timing, QObject* parent)
    : QObject(parent)
    , _timing(timing) {
    _startWatchdog.setSingleShot(true);
    _startWatchdog.setInterval(_timing.startWatchdog);
    // Started by openOnline alone, through armStartWatchdog. The check matters because a start or
    // an error that is already shown settles the load before the time is up.
    connect(&_startWatchdog, &QTimer::timeout, this, [this] {
        if (!_started && _errorText.isEmpty())
            corvanel::detach(onStartFailed(PlayerTexts::didNotStart()), lcPlayer, "[PlayerScreen]");
    });
    _resolvingTicker.setInterval(_timing.resolvingTick);
    // The text is recomputed from the start time at each tick, so a late or skipped tick does not
    // make the shown seconds drift.
    connect(&_resolvingTicker, &QTimer::timeout, this,
            [this] { setResolvingText(PlayerTexts::resolvingText(_resolvingSince.secsTo(Clock::now()))); });
}

// May be called again with another engine or with null. The old connections go first, so a
// replaced engine can no longer change this object's state.
void PlayerLoader::setEngine(MediaEngine* engine) {
    // The exchange empties the member before the loop, so a null engine leaves no stale handles
    // behind.
    for (const auto& connection : std::exchange(_engineConnections, {}))
        disconnect(connection);
    _engine = engine;
    if (!engine)
        return;
    // The signal reports changes from here on, so the present state is copied once by hand.
    setPlaying(engine->playing());
    _engineConnections = {
        connect(engine, &MediaEngine::positionChanged, this, &PlayerLoader::onEnginePosition),
        connect(engine, &MediaEngine::durationChanged, this, &PlayerLoader::setDuration),
        connect(engine, &MediaEngine::playingChanged, this, &PlayerLoader::setPlaying),
        connect(engine, &MediaEngine::bufferingChanged, this, &PlayerLoader::onBuffering),
        connect(engine, &MediaEngine::errorTextChanged, this,
                [this](const QString& text) {
                    corvanel::detach(onEngineError(text), lcPlayer, "[PlayerScreen]");
                }),
    };
}

MediaEngine* PlayerLoader::engine() const {
    return _engine;
}

// Stores the video without loading it; loadVideo must be called for that. The signal fires when
// the kind changes, so going from one local file to another is silent.
void PlayerLoader::setVideo(const std::optional<VideoItem>& video) {
    const bool wasLocal = isLocalVideo();
    _video = video;
    if (isLocalVideo() != wasLocal)
        emit isLocalVideoChanged();
}

bool PlayerLoader::isLocalVideo() const {
    return _video && _video->sourceType == VideoSourceType::local;
}

// Narrower than isHttpLink: a link that can be opened directly does not count. Retries with a
// fresh link, quality changes and automatic lowering all depend on this. It reads _source, which
// loadVideo sets, not _video.
bool PlayerLoader::isResolvableNetwork() const {
    return _source && OnlineLinkRules::needsResolving(*_source);
}

QCoro::Task<> PlayerLoader::loadVideo() {
    if (!_video || !_engine)
        co_return;
    // A copy, because setVideo may replace _video while this coroutine is suspended.
    const VideoItem video = *_video;
    // Raising the number is what cancels earlier loads: each sees the mismatch after its next wait
    // and returns. Reloading the same video counts as a new load too.
    const quint64 load = ++_loadNumber;
    QPointer<PlayerLoader> self(this);
    qCDebug(lcPlayStart) << "screen loads" << video.id;

    // Reloads of the same video skip this block and so keep the chosen quality and the retry
    // count. Without that, a quality switch would be undone by its own reload, and a dead link
    // would be retried without end.
    if (video.id != _lastLoadedId) {
        _lastLoadedId = video.id;
        _retryCount = 0;
        setQualityHeight(0);
        setAutoQuality(true);
        _slowNetwork.reset();
    }
    // Must come before the opening, since isResolvableNetwork and the failure texts look at the
    // source.
    setSource(video.path);
    _startWatchdog.stop();
    _retryInProgress = false;
    stopResolvingTicker();
    const QString path = video.path.value_or(QString());
    // A local file replaces the current one at once; the engine keeps its video output
    // between the two, which a stop would tear down and build again.
    if (isHttpLink(path) || !QFileInfo::exists(path))
        _engine->stop();
    _engine->setLoadedVideoId(video.id);
    // Loading is set before the file opens so that onEnginePosition reports no progress until
    // startOpened clears it.
    setLoading(true);
    setStarted(false);
    setErrorText({});
    setResolvingText({});
    setPosition(0);
    setDuration(0);

    if (path.isEmpty()) {
        fail(PlayerTexts::noVideoPath());
        co_return;
    }
    try {
        if (isHttpLink(path))
            co_await openOnline(path, load);
        else
            co_await openLocal(path, load);
    } catch (const std::exception& error) {
        // An overtaken load keeps its error to itself; showing it would put a failure over the
        // newer video.
        if (!isCurrent(self, load))
            co_return;
        stopResolvingTicker();
        fail(friendlyPlaybackError(QString::fromStdString(error.what())).overlayText());
    }
}

// The link is taken by value because a reference could dangle once the coroutine is suspended.
// Resolving may give separate video and audio addresses; a direct link skips that and is opened as
// it is.
QCoro::Task<> PlayerLoader::openOnline(QString url, quint64 load) {
    QPointer<PlayerLoader> self(this);
    QString videoUrl = url;
    std::optional<QString> audioUrl;
    if (OnlineLinkRules::needsResolving(url)) {
        // Caught in loadVideo, which turns it into the overlay text.
        if (!_resolver)
            throw std::runtime_error("No online resolver is available.");
        setResolvingText(PlayerTexts::resolvingStart());
        startResolvingTicker();
        YtDlpResult streams;
        try {
            streams = co_await _resolver->resolveQuality(url, _qualityHeight);
        } catch (const YtDlpException& error) {
            if (!isCurrent(self, load))
                co_return;
            stopResolvingTicker();
            setResolvingText({});
            fail(friendlyPlaybackError(error.message()).overlayText());
            co_return;
        }
        if (!isCurrent(self, load))
            co_return;
        stopResolvingTicker();
        videoUrl = streams.videoUrl;
        audioUrl = streams.audioUrl;
    }
    setResolvingText({});
    applyBufferProfile(true);
    applyScreenState();
    // Opened paused; startOpened begins playback after the audio track and the resume seek.
    _engine->open(videoUrl, false);
    if (audioUrl) {
        co_await attachExternalAudio(*audioUrl, load);
        if (!isCurrent(self, load))
            co_return;
    }
    if (!co_await startOpened(load))
        co_return;
    // Armed after play, so the time spent on resolving, adding audio and seeking does not count
    // against the start.
    armStartWatchdog();
    // Height 0 is the automatic choice, and the other qualities are prepared a little later. The
    // source is captured by value, since another video may be loaded by then; the context object
    // drops the call if the loader is destroyed.
    if (_qualityHeight == 0 && _source) {
        QTimer::singleShot(_timing.prewarmDelay, this, [this, source = *_source] {
            if (_resolver)
                _resolver->prewarmQualities(source);
        });
    }
}

// No watchdog is armed here, so a local file that fails to start is reported through the engine's
// error signal.
QCoro::Task<> PlayerLoader::openLocal(QString path, quint64 load) {
    if (!QFileInfo::exists(path)) {
        fail(PlayerTexts::localFileMissing() + path);
        co_return;
    }
    applyBufferProfile(false);
    applyScreenState();
    _engine->open(path, false);
    co_await startOpened(load);
}

QCoro::Task<bool> PlayerLoader::startOpened(quint64 load) {
    // The file waits paused at its start until the resume seek is done, so that
    // neither the picture nor a progress report begins at 0 when it should resume.
    QPointer<PlayerLoader> self(this);
    co_await seekToResume(load);
    if (!isCurrent(self, load))
        co_return false;
    qCDebug(lcPlayStart) << "play";
    _engine->play();
    // Cleared after the seek and play: from here on, engine positions count as progress.
    setLoading(false);
    _steps.restorePrefs();
    co_return true;
}

// Waits until `ready` holds, the load is overtaken or the time runs out. The result tells whether
// the load is still current and has an engine, not whether `ready` came true: after a timeout the
// caller still goes on and tries its step.
QCoro::Task<bool> PlayerLoader::waitForEngineWhileCurrent(std::chrono::milliseconds timeout, quint64 load,
                                                          std::function<bool(const MediaEngine&)> ready) {
    QPointer<PlayerLoader> self(this);
    // Named, and moved into the call: objects with state stay out of the awaited
    // expression's temporaries.
    std::function<bool(const MediaEngine&)> readyOrOvertaken = [self, load,
                                                                ready](const MediaEngine& engine) {
        // A destroyed loader or a newer load also ends the wait, so an abandoned coroutine does
        // not sit out the full timeout. The null test must come first, as the others read through
        // `self`.
        return !self || self->_loadNumber != load || ready(engine);
    };
    QPointer<MediaEngine> engine = _engine;
    co_await waitForEngine(std::move(engine), std::move(readyOrOvertaken), timeout);
    co_return isCurrent(self, load) && _engine;
}

// Adds the separate audio stream to the opened video and selects it. When the last try fails it
// returns without an error, and the video plays on without that track.
QCoro::Task<> PlayerLoader::attachExternalAudio(QString audioUrl, quint64 load) {
    QPointer<PlayerLoader> self(this);
    std::function<bool(const MediaEngine&)> started = [](const MediaEngine& engine) {
        return engine.duration() > 0 || engine.playing();
    };
    const bool current = co_await waitForEngineWhileCurrent(_timing.audioWait, load, std::move(started));
    if (!current)
        co_return;
    const QStringList audioAdd{MpvCommand::AudioAdd, audioUrl, MpvCommand::Select};
    for (int attempt = 1; attempt <= kAudioAddAttempts; ++attempt) {
        const bool added = co_await _engine->command(audioAdd);
        // The last try returns here, before the pause, so no time is lost waiting for a try that
        // will not come.
        if (added || !isCurrent(self, load) || attempt == kAudioAddAttempts)
            co_return;
        co_await QCoro::sleepFor(_timing.audioAddRetry);
        if (!isCurrent(self, load) || !_engine)
            co_return;
    }
}

QCoro::Task<> PlayerLoader::seekToResume(quint64 load) {
    // A pending position is used once and wins over the saved one, even when it is 0: after a
    // quality switch at 0.6 seconds, the pending 0 means no seek, although _resumeSeconds may be
    // 300.
    const int target = std::exchange(_pendingResume, std::nullopt).value_or(_resumeSeconds);
    if (target <= 0)
        co_return;
    // A seek needs an opened file, and a known length is the sign of one.
    std::function<bool(const MediaEngine&)> lengthKnown = [](const MediaEngine& engine) {
        return engine.duration() != 0;
    };
    const bool current = co_await waitForEngineWhileCurrent(_timing.resumeWait, load, std::move(lengthKnown));
    if (current)
        _engine->seek(target);
}

// For network streams, mpv pauses when its cache runs dry and resumes once about a second is
// buffered, yet does not wait to fill the cache before the first frame. Applied before open, so
// that the new file starts with these values.
void PlayerLoader::applyBufferProfile(bool network) {
    using namespace MpvProperty;
    const QList<std::pair<QLatin1StringView, QString>> profile =
        network ? QList<std::pair<QLatin1StringView, QString>>{{Cache, QStringLiteral("yes")},
                                                               {CacheSecs, QStringLiteral("20")},
                                                               {DemuxerReadaheadSecs, QStringLiteral("15")},
                                                               {DemuxerMaxBytes, QStringLiteral("96MiB")},
                                                               {DemuxerMaxBackBytes, QStringLiteral("48MiB")},
                                                               {CachePause, QStringLiteral("yes")},
                                                               {CachePauseWait, QStringLiteral("1")},
                                                               {CachePauseInitial, QStringLiteral("no")},
                                                               {NetworkTimeout, QStringLiteral("20")}}
                : QList<std::pair<QLatin1StringView, QString>>{{Cache, QStringLiteral("auto")},
                                                               {CachePause, QStringLiteral("yes")}};
    for (const auto& [name, value] : profile)
        _engine->setMpvProperty(name, value);
}

void PlayerLoader::applyScreenState() {
    // Before the open: once the engine is ending the last file, a setting waits for
    // it, and that can take until the next frame is drawn.
    _steps.applyVolume();
    _steps.reassertPlaybackState();
}

void PlayerLoader::armStartWatchdog() {
    _startWatchdog.start();
}

// Reached from the watchdog and from engine errors before the start, which can both fire for one
// load; the guards let the first one act. A resolvable link gets one silent retry: the count goes
// from 0 to 1, and the next failure finds 1 and shows the error.
QCoro::Task<> PlayerLoader::onStartFailed(QString reason) {
    _startWatchdog.stop();
    if (_started || !_errorText.isEmpty() || _retryInProgress)
        co_return;
    if (_retryCount < 1 && isResolvableNetwork() && _resolver) {
        ++_retryCount;
        _retryInProgress = true;
        const quint64 load = _loadNumber;
        QPointer<PlayerLoader> self(this);
        qCInfo(lcPlayer).noquote() << "[PlayerScreen] Start failed, retrying with a fresh link:" << reason;
        // Drops the stored result first, otherwise the reload could be handed the same dead link.
        co_await _resolver->invalidate(*_source);
        if (isCurrent(self, load) && !_started)
            co_await loadVideo();
        co_return;
    }
    fail(reason + QLatin1Char('\n') + detailForSource(PlayerTexts::codecOrFile()));
}

void PlayerLoader::onPlaybackFailed() {
    if (!_errorText.isEmpty())
        return;
    _startWatchdog.stop();
    if (_engine)
        _engine->stop();
    setStarted(false);
    fail(PlayerTexts::playbackStopped() + QLatin1Char('\n') +
         detailForSource(PlayerTexts::videoTrackFailed()));
}

// Before the start, an error goes the retry way of onStartFailed; afterwards it ends playback.
// Once an error is shown, later ones are ignored until loadVideo clears the text, so the first
// cause stays visible.
QCoro::Task<> PlayerLoader::onEngineError(QString text) {
    if (text.isEmpty() || !_errorText.isEmpty())
        co_return;
    if (!_started) {
        co_await onStartFailed(PlayerTexts::playbackError());
        co_return;
    }
    // A failure after the start ends this load's playback: give the engine a
    // moment, then report it unless a newer load began or playback went on.
    const quint64 load = _loadNumber;
    QPointer<PlayerLoader> self(this);
    co_await QCoro::sleepFor(_timing.errorGrace);
    if (isCurrent(self, load) && _engine && !_engine->playing())
        onPlaybackFailed();
}

// Counts stalls only while the quality is automatic and the video has started; buffering before
// the first picture is normal and says nothing about the network.
void PlayerLoader::onBuffering(bool buffering) {
    if (!buffering || !_autoQuality || !isResolvableNetwork() || !_started)
        return;
    if (_slowNetwork.recordBuffering(Clock::now()))
        autoDownscale();
}

// Does nothing when there is no lower step. Otherwise it reloads the same video at the lower
// height; as the id is unchanged, loadVideo keeps that height and the automatic mode.
void PlayerLoader::autoDownscale() {
    const std::optional<int> height = SlowNetworkRule::nextLowerHeight(_qualityHeight);
    if (!height)
        return;
    _slowNetwork.markDownscale(Clock::now());
    // Must be read before loadVideo, which stops the engine. Fractions are cut: 83.7 seconds
    // resumes at 83.
    _pendingResume = _engine ? int(_engine->position()) : 0;
    setQualityHeight(*height);
    emit showAppSnackBar(PlayerTexts::loweredQuality(YtDlpService::qualityLabel(*height)));
    corvanel::detach(loadVideo(), lcPlayer, "[PlayerScreen]");
}

void PlayerLoader::setQuality(int height) {
    corvanel::detach(_setQuality(height), lcPlayer, "[PlayerScreen]");
}

QCoro::Task<> PlayerLoader::_setQuality(int height) {
    if (!isResolvableNetwork())
        co_return;
    // A height below 1 means automatic. Picking the height that automatic lowering had already
    // reached, say 720, just turns automatic off and needs no reload.
    setAutoQuality(height < 1);
    _slowNetwork.reset();
    if (height == _qualityHeight) {
        // Sent by hand, because setQualityHeight stays silent when the value is the same.
        emit qualityHeightChanged();
        co_return;
    }
    _pendingResume = _engine ? int(_engine->position()) : 0;
    setQualityHeight(height);
    emit showAppSnackBar(PlayerTexts::switchingQuality(YtDlpService::qualityLabel(height)));
    co_await loadVideo();
}

void PlayerLoader::retryLoad() {
    corvanel::detach(_retryLoad(), lcPlayer, "[PlayerScreen]");
}

QCoro::Task<> PlayerLoader::_retryLoad() {
    // A retry asked for by the user gives the load its one automatic retry back.
    _retryCount = 0;
    if (isResolvableNetwork() && _resolver) {
        const quint64 load = _loadNumber;
        QPointer<PlayerLoader> self(this);
        co_await _resolver->invalidate(*_source);
        // Another load may have begun during the wait; starting over here would cancel it.
        if (!isCurrent(self, load))
            co_return;
    }
    co_await loadVideo();
}

void PlayerLoader::onEnginePosition(double seconds) {
    setPosition(seconds);
    // A position above 0 is the proof that playback began: it disarms the watchdog and restores
    // the retry allowance for later reloads.
    if (seconds > 0) {
        setStarted(true);
        _startWatchdog.stop();
        _retryCount = 0;
    }
    // Positions before the resume seek has been made are not progress.
    if (_duration >= 1 && !_loading)
        emit progressReported(int(seconds), int(_duration));
}

// Ends a load with an error. The engine gives up the video's id, so it no longer claims to hold a
// video that failed; an id that belongs to another video is left alone.
void PlayerLoader::fail(const QString& text) {
    if (_engine && _video && _engine->loadedVideoId() == _video->id)
        _engine->setLoadedVideoId({});
    setLoading(false);
    setErrorText(text);
}

void PlayerLoader::startResolvingTicker() {
    _resolvingSince = Clock::now();
    _resolvingTicker.start();
}

void PlayerLoader::stopResolvingTicker() {
    _resolvingTicker.stop();
}

QString PlayerLoader::detailForSource(const QString& otherwise) const {
    return isResolvableNetwork() ? PlayerTexts::linkExpired() : otherwise;
}

// This and the setters below store first and signal afterwards, and only on a real change, so a
// slot that reads the property back sees the new value.
void PlayerLoader::setPlaying(bool playing) {
    if (std::exchange(_playing, playing) != playing)
        emit playingChanged();
}

void PlayerLoader::setLoading(bool loading) {
    if (std::exchange(_loading, loading) != loading)
        emit loadingChanged();
}

void PlayerLoader::setStarted(bool started) {
    if (std::exchange(_started, started) != started)
        emit startedChanged();
}

void PlayerLoader::setErrorText(const QString& text) {
    if (std::exchange(_errorText, text) != text)
        emit errorTextChanged();
}

void PlayerLoader::setResolvingText(const QString& text) {
    if (std::exchange(_resolvingText, text) != text)
        emit resolvingTextChanged();
}

void PlayerLoader::setPosition(double seconds) {
    if (std::exchange(_position, seconds) != seconds)
        emit positionChanged();
}

void PlayerLoader::setDuration(double seconds) {
    if (std::exchange(_duration, seconds) != seconds)
        emit durationChanged();
}

void PlayerLoader::setQualityHeight(int height) {
    if (std::exchange(_qualityHeight, height) != height)
        emit qualityHeightChanged();
}

void PlayerLoader::setAutoQuality(bool automatic) {
    if (std::exchange(_autoQuality, automatic) != automatic)
        emit autoQualityChanged();
}

// Resolvability is derived from the source, so it is compared before and after. Swapping one
// resolvable link for another sends no signal.
void PlayerLoader::setSource(const std::optional<QString>& source) {
    const bool wasResolvable = isResolvableNetwork();
    _source = source;
    if (isResolvableNetwork() != wasResolvable)
        emit isResolvableNetworkChanged();
}
