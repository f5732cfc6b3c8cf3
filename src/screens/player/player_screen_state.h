#pragma once

#include "app/playback/playback_session.h"
#include "app/playback/player_actions.h"
#include "database/library_store.h"
#include "models/playback_settings.h"
#include "models/video_item.h"
#include "player/media_engine.h"
#include "screens/player/player_controls.h"
#include "screens/player/subtitle_controls.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

class Dialogs;

// Lets QML hold the library store the root hands to the screens.
struct LibraryStoreForeign {
    Q_GADGET
    QML_FOREIGN(LibraryStore)
    QML_NAMED_ELEMENT(LibraryStore)
    QML_UNCREATABLE("The library store is created by the application.")
};

// The state of the full-window player: which video plays and how far it got
// loading it, the error over the video, the sound and picture adjustments and the
// per-video preferences, read from the one playback session (which loads every
// video, whether this screen shows or not), with the screen's own controls, full
// screen and subtitle menu. The page binds the session and listens to the output
// signals.
class PlayerScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Services.
    Q_PROPERTY(PlaybackSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(MediaEngine* engine READ engine NOTIFY engineChanged)
    // The root's action table, which holds full screen.
    Q_PROPERTY(PlayerActions* actions READ actions WRITE setActions NOTIFY actionsChanged)
    // An object implementing Dialogs (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // Inputs.
    Q_PROPERTY(QVariant settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool hasNext READ hasNext WRITE setHasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious WRITE setHasPrevious NOTIFY hasPreviousChanged)
    // The share of the picture's height that the controls cover from its bottom (0
    // while they are hidden): the subtitles stand above them.
    Q_PROPERTY(double subtitleLift READ subtitleLift WRITE setSubtitleLift NOTIFY subtitleLiftChanged)
    // The queue's loop (a PlaybackOrchestrator::LoopMode) and shuffle, as the loop
    // and shuffle buttons show them.
    Q_PROPERTY(int loopMode READ loopMode WRITE setLoopMode NOTIFY loopModeChanged)
    Q_PROPERTY(bool shuffle READ shuffle WRITE setShuffle NOTIFY shuffleChanged)
    // Load state.
    Q_PROPERTY(QVariant video READ video NOTIFY videoChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    // The video's VideoSourceType as a number, for its badge.
    Q_PROPERTY(int sourceType READ sourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(QString resolvingText READ resolvingText NOTIFY resolvingTextChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The error text as the error view shows it.
    Q_PROPERTY(QString errorHeadline READ errorHeadline NOTIFY errorHeadlineChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString errorTechnical READ errorTechnical NOTIFY errorTechnicalChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool isLocalVideo READ isLocalVideo NOTIFY isLocalVideoChanged)
    // The file the seek bar's preview takes frames from: the local video's path,
    // empty for online videos.
    Q_PROPERTY(QString previewSource READ previewSource NOTIFY previewSourceChanged)
    Q_PROPERTY(bool isResolvableNetwork READ isResolvableNetwork NOTIFY isResolvableNetworkChanged)
    Q_PROPERTY(int qualityHeight READ qualityHeight NOTIFY qualityHeightChanged)
    Q_PROPERTY(bool autoQuality READ autoQuality NOTIFY autoQualityChanged)
    // Sound and picture.
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(double brightness READ brightness NOTIFY brightnessChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString aspectLabel READ aspectLabel NOTIFY aspectLabelChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(int subtitleOffsetMs READ subtitleOffsetMs NOTIFY subtitleOffsetMsChanged)
    // Controls.
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    // The clock of the duration, else the video's stored duration text, else "--:--".
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationLabelChanged)
    Q_PROPERTY(bool showShortcutHints READ showShortcutHints NOTIFY showShortcutHintsChanged)
    // [{id, label}] as the engine lists them, "auto" and "no" included.
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY audioTracksChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY subtitleTracksChanged)
    Q_PROPERTY(QString activeAudioTrack READ activeAudioTrack NOTIFY activeAudioTrackChanged)
    Q_PROPERTY(QString activeSubtitleTrack READ activeSubtitleTrack NOTIFY activeSubtitleTrackChanged)

public:
    explicit PlayerScreenState(QObject* parent = nullptr);

    PlaybackSession* session() const { return _session; }
    void setSession(PlaybackSession* session);
    MediaEngine* engine() const { return _session ? &_session->engine() : nullptr; }
    PlayerActions* actions() const { return _actions; }
    void setActions(PlayerActions* actions);
    QObject* dialogs() const { return _dialogsObject; }
    void setDialogs(QObject* dialogs);
    QVariant video() const;
    QVariant settings() const;
    void setSettings(const QVariant& settings);
    bool hasNext() const { return _hasNext; }
    void setHasNext(bool hasNext);
    bool hasPrevious() const { return _hasPrevious; }
    void setHasPrevious(bool hasPrevious);
    double subtitleLift() const { return _subtitleLift; }
    void setSubtitleLift(double lift);
    int loopMode() const { return _loopMode; }
    void setLoopMode(int mode);
    bool shuffle() const { return _shuffle; }
    void setShuffle(bool on);

    QString title() const { return _video() ? _video()->title : QString(); }
    int sourceType() const { return int(_video() ? _video()->sourceType : VideoSourceType::local); }
    bool playing() const { return _session && _session->loader().playing(); }
    bool loading() const { return _session && _session->loader().loading(); }
    bool started() const { return _session && _session->loader().started(); }
    QString resolvingText() const { return _session ? _session->loader().resolvingText() : QString(); }
    QString errorText() const { return _session ? _session->loader().errorText() : QString(); }
    QString errorHeadline() const;
    QString errorMessage() const;
    QString errorTechnical() const;
    double position() const { return _session ? _session->loader().position() : 0.0; }
    double duration() const { return _session ? _session->loader().duration() : 0.0; }
    bool isLocalVideo() const { return _session && _session->loader().isLocalVideo(); }
    QString previewSource() const;
    bool isResolvableNetwork() const { return _session && _session->loader().isResolvableNetwork(); }
    int qualityHeight() const { return _session ? _session->loader().qualityHeight() : 0; }
    bool autoQuality() const { return !_session || _session->loader().autoQuality(); }
    double volume() const { return _tuning() ? _tuning()->volume() : 0.0; }
    bool muted() const { return _tuning() && _tuning()->muted(); }
    double brightness() const { return _tuning() ? _tuning()->brightness() : 1.0; }
    double speed() const { return _tuning() ? _tuning()->speed() : 1.0; }
    QString aspectLabel() const { return _tuning() ? _tuning()->aspectLabel() : QStringLiteral("Default"); }
    double zoom() const { return _tuning() ? _tuning()->zoom() : 1.0; }
    int subtitleOffsetMs() const { return _session ? _session->prefs().subtitleOffsetMs() : 0; }
    bool fullscreen() const { return _actions && _actions->fullscreen(); }
    QString durationLabel() const;
    bool showShortcutHints() const { return !_settings || _settings->showShortcutHints; }
    QVariantList audioTracks() const;
    QVariantList subtitleTracks() const;
    QString activeAudioTrack() const;
    QString activeSubtitleTrack() const;

    // The session's parts; only with a session.
    const PlayerLoader& loader() const { return _session->loader(); }
    const PlaybackPrefsState& prefsState() const { return _session->prefs(); }
    PlayerControls& controls() { return _controls; }
    SubtitleControls& subtitles() { return _subtitles; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekTo(double seconds);
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void setQuality(int height);
    Q_INVOKABLE void setVolume(double percent);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void setBrightness(double value);
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void setAspectRatio(const QString& label);
    Q_INVOKABLE void setZoom(double zoom);
    Q_INVOKABLE void seek(double fraction) { _controls.seek(fraction); }
    Q_INVOKABLE void seekForward() { _controls.seekForward(); }
    Q_INVOKABLE void seekBackward() { _controls.seekBackward(); }
    Q_INVOKABLE void stepSpeed(int direction) { _controls.stepSpeed(direction); }
    Q_INVOKABLE void setAudioTrack(const QString& trackId) { _controls.setAudioTrack(trackId); }
    Q_INVOKABLE void setFullscreen(bool on);
    Q_INVOKABLE void setSubtitleTrack(const QString& trackId) { _subtitles.setSubtitleTrack(trackId); }
    Q_INVOKABLE void nudgeSubtitleOffset(int deltaMs) { _subtitles.nudgeSubtitleOffset(deltaMs); }
    Q_INVOKABLE void resetSubtitleOffset() { _subtitles.resetSubtitleOffset(); }
    Q_INVOKABLE void loadExternalSubtitle();
    Q_INVOKABLE void loadOnlineSubtitle();

signals:
    void sessionChanged();
    void engineChanged();
    void actionsChanged();
    void dialogsChanged();
    void videoChanged();
    void settingsChanged();
    void hasNextChanged();
    void hasPreviousChanged();
    void loopModeChanged();
    void shuffleChanged();
    void subtitleLiftChanged();
    void titleChanged();
    void sourceTypeChanged();
    void playingChanged();
    void loadingChanged();
    void startedChanged();
    void resolvingTextChanged();
    void errorTextChanged();
    void errorHeadlineChanged();
    void errorMessageChanged();
    void errorTechnicalChanged();
    void positionChanged();
    void durationChanged();
    void isLocalVideoChanged();
    void previewSourceChanged();
    void isResolvableNetworkChanged();
    void qualityHeightChanged();
    void autoQualityChanged();
    void volumeChanged();
    void mutedChanged();
    void brightnessChanged();
    void speedChanged();
    void aspectLabelChanged();
    void zoomChanged();
    void subtitleOffsetMsChanged();
    void fullscreenChanged();
    void durationLabelChanged();
    void showShortcutHintsChanged();
    void audioTracksChanged();
    void subtitleTracksChanged();
    void activeAudioTrackChanged();
    void activeSubtitleTrackChanged();

    // Outputs to the application root.
    void progressReported(int positionSeconds, int durationSeconds);
    void settingsChangeRequested(const QVariant& settings);
    void showAppSnackBar(const QString& text);

private:
    void _wire();
    void _applySubtitleLift();
    void _onVideoChanged();
    void _showShortcutsIntro();
    const std::optional<VideoItem>& _video() const;
    const PlaybackTuning* _tuning() const { return _session ? &_session->tuning() : nullptr; }
    PlaybackTuning* _tuning() { return _session ? &_session->tuning() : nullptr; }

    QPointer<PlaybackSession> _session;
    QList<QMetaObject::Connection> _sessionConnections;
    QPointer<PlayerActions> _actions;
    PlayerControls _controls;
    SubtitleControls _subtitles;
    QPointer<QObject> _dialogsObject;
    std::optional<PlaybackSettings> _settings;
    bool _hasNext = false;
    bool _hasPrevious = false;
    double _subtitleLift = 0;
    int _loopMode = 0;
    bool _shuffle = false;
};
