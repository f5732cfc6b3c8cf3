#pragma once

#include "app/playback/player_timing.h"
#include "app/playback/slow_network_rule.h"
#include "models/video_item.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class MediaEngine;
class YtDlpService;

// What the screen does around an open: the engine volume before play, rate,
// aspect and zoom after it, and the per-video preferences once the video runs.
struct PlayerLoadSteps {
    std::function<void()> applyVolume;
    std::function<void()> reassertPlaybackState;
    std::function<void()> restorePrefs;
};

// Gets the screen's video into the shared engine and watches it start: local files
// open directly, online links are first resolved to stream URLs while a progress
// text counts the seconds. A start that does not begin is retried once for links
// that need resolving, then reported; buffering on a slow network lowers the
// stream quality step by step.
//
// Only the newest load may touch the engine: each load has a number, and a load
// that finds a newer one begun after any of its waits gives up without a trace.
class PlayerLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the playback session")
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The first frame of this load is shown.
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    // Empty while nothing failed; else the text shown over the video.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString resolvingText READ resolvingText NOTIFY resolvingTextChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    // The stream height picked, 0 for automatic.
    Q_PROPERTY(int qualityHeight READ qualityHeight NOTIFY qualityHeightChanged)
    Q_PROPERTY(bool autoQuality READ autoQuality NOTIFY autoQualityChanged)
    Q_PROPERTY(bool isLocalVideo READ isLocalVideo NOTIFY isLocalVideoChanged)
    Q_PROPERTY(bool isResolvableNetwork READ isResolvableNetwork NOTIFY isResolvableNetworkChanged)

public:
    explicit PlayerLoader(const PlayerTiming& timing, QObject* parent = nullptr);

    void setEngine(MediaEngine* engine);
    MediaEngine* engine() const;
    void setResolver(YtDlpService* resolver) { _resolver = resolver; }
    void setSteps(PlayerLoadSteps steps) { _steps = std::move(steps); }
    void setVideo(const std::optional<VideoItem>& video);
    void setResumeSeconds(int seconds) { _resumeSeconds = seconds; }

    bool playing() const { return _playing; }
    // The play button flips the mirror before the engine confirms.
    void setPlayingMirror(bool playing) { setPlaying(playing); }
    bool loading() const { return _loading; }
    bool started() const { return _started; }
    const QString& errorText() const { return _errorText; }
    const QString& resolvingText() const { return _resolvingText; }
    double position() const { return _position; }
    double duration() const { return _duration; }
    int qualityHeight() const { return _qualityHeight; }
    bool autoQuality() const { return _autoQuality; }
    int retryCount() const { return _retryCount; }
    bool isLocalVideo() const;
    // A source is known and it is a link the resolver turns into streams.
    bool isResolvableNetwork() const;

    QCoro::Task<> loadVideo();
    // The Retry button: a fresh link for online sources, then a new load.
    Q_INVOKABLE void retryLoad();
    // A quality the user picked (0 is automatic); for links that need resolving.
    Q_INVOKABLE void setQuality(int height);

signals:
    void playingChanged();
    void loadingChanged();
    void startedChanged();
    void errorTextChanged();
    void resolvingTextChanged();
    void positionChanged();
    void durationChanged();
    void qualityHeightChanged();
    void autoQualityChanged();
    void isLocalVideoChanged();
    void isResolvableNetworkChanged();
    // Whole seconds, once the duration is at least a second.
    void progressReported(int positionSeconds, int durationSeconds);
    void showAppSnackBar(const QString& text);

private:
    // Static: after an await the loader may be gone, and even a member call on it
    // would touch freed memory.
    static bool isCurrent(const QPointer<PlayerLoader>& self, quint64 load) {
        return self && load == self->_loadNumber;
    }
    QCoro::Task<> _retryLoad();
    QCoro::Task<> _setQuality(int height);
    QCoro::Task<> openOnline(QString url, quint64 load);
    QCoro::Task<> openLocal(QString path, quint64 load);
    // Volume, rate, aspect and zoom, set before the file opens.
    void applyScreenState();
    // The resume seek, then play; false when a newer load began meanwhile.
    QCoro::Task<bool> startOpened(quint64 load);
    QCoro::Task<> attachExternalAudio(QString audioUrl, quint64 load);
    QCoro::Task<> seekToResume(quint64 load);
    // Waits for the engine's reports until `ready` holds, at most `timeout`; false
    // when the load was overtaken meanwhile.
    QCoro::Task<bool> waitForEngineWhileCurrent(std::chrono::milliseconds timeout, quint64 load,
                                                std::function<bool(const MediaEngine&)> ready);
    void applyBufferProfile(bool network);
    void armStartWatchdog();
    QCoro::Task<> onStartFailed(QString reason);
    void onPlaybackFailed();
    QCoro::Task<> onEngineError(QString text);
    void onBuffering(bool buffering);
    void autoDownscale();
    void onEnginePosition(double seconds);
    // Ends the current load with an error text shown over the video.
    void fail(const QString& text);
    void startResolvingTicker();
    void stopResolvingTicker();
    QString detailForSource(const QString& otherwise) const;

    void setPlaying(bool playing);
    void setLoading(bool loading);
    void setStarted(bool started);
    void setErrorText(const QString& text);
    void setResolvingText(const QString& text);
    void setPosition(double seconds);
    void setDuration(double seconds);
    void setQualityHeight(int height);
    void setAutoQuality(bool automatic);
    void setSource(const std::optional<QString>& source);

    PlayerTiming _timing;
    QPointer<MediaEngine> _engine;
    QList<QMetaObject::Connection> _engineConnections;
    YtDlpService* _resolver = nullptr;
    PlayerLoadSteps _steps;
    std::optional<VideoItem> _video;
    int _resumeSeconds = 0;

    bool _playing = false;
    bool _loading = false;
    bool _started = false;
    QString _errorText;
    QString _resolvingText;
    double _position = 0;
    double _duration = 0;
    std::optional<QString> _source;
    std::optional<QString> _lastLoadedId;
    int _retryCount = 0;
    bool _retryInProgress = false;
    int _qualityHeight = 0;
    bool _autoQuality = true;
    SlowNetworkRule _slowNetwork;
    std::optional<int> _pendingResume;
    quint64 _loadNumber = 0;

    QTimer _startWatchdog;
    QTimer _resolvingTicker;
    QDateTime _resolvingSince;
};
