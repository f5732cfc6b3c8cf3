#pragma once

#include "app/playback/playback_prefs_state.h"
#include "app/playback/playback_tuning.h"
#include "app/playback/player_loader.h"
#include "app/playback/player_timing.h"
#include "database/db_models.h"
#include "database/library_store.h"
#include "models/playback_settings.h"
#include "models/video_item.h"
#include "player/media_engine.h"
#include "screens/player/player_controls.h"
#include "screens/player/subtitle_controls.h"
#include "services/online/ytdlp_service.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

class Dialogs;

// Lets QML hold the library store the root hands to the player.
struct LibraryStoreForeign {
    Q_GADGET
    QML_FOREIGN(LibraryStore)
    QML_NAMED_ELEMENT(LibraryStore)
    QML_UNCREATABLE("The library store is created by the application.")
};

// The state of the full-window player: which video it shows and how far it got
// loading it, the error over the video, the sound and picture adjustments and the
// per-video preferences. A façade over PlayerLoader, PlaybackTuning and
// PlaybackPrefsState; the page binds its services and inputs and listens to its
// output signals.
//
// The first load (or the adoption of a video the engine already holds) happens
// once the page has set its properties and an engine is given; later a video with
// another id is loaded after the current step, so that the resume position and the
// stored preferences handed over with it are in place first.
class PlayerScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Services.
    Q_PROPERTY(MediaEngine* engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(YtDlpService* resolver READ resolver WRITE setResolver NOTIFY resolverChanged)
    Q_PROPERTY(LibraryStore* store READ store WRITE setStore NOTIFY storeChanged)
    // An object implementing Dialogs (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // Inputs.
    Q_PROPERTY(QVariant video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(int resumeSeconds READ resumeSeconds WRITE setResumeSeconds NOTIFY resumeSecondsChanged)
    Q_PROPERTY(QVariant prefs READ prefs WRITE setPrefs NOTIFY prefsChanged)
    Q_PROPERTY(QVariant settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool hasNext READ hasNext WRITE setHasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious WRITE setHasPrevious NOTIFY hasPreviousChanged)
    // Load state.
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
    // Tests shorten the waits.
    explicit PlayerScreenState(const PlayerTiming& timing, QObject* parent = nullptr);

    MediaEngine* engine() const { return _loader.engine(); }
    void setEngine(MediaEngine* engine);
    YtDlpService* resolver() const { return _resolver; }
    void setResolver(YtDlpService* resolver);
    LibraryStore* store() const { return _store; }
    void setStore(LibraryStore* store);
    QObject* dialogs() const { return _dialogsObject; }
    void setDialogs(QObject* dialogs);
    QVariant video() const;
    void setVideo(const QVariant& video);
    int resumeSeconds() const { return _resumeSeconds; }
    void setResumeSeconds(int seconds);
    QVariant prefs() const;
    void setPrefs(const QVariant& prefs);
    QVariant settings() const;
    void setSettings(const QVariant& settings);
    bool hasNext() const { return _hasNext; }
    void setHasNext(bool hasNext);
    bool hasPrevious() const { return _hasPrevious; }
    void setHasPrevious(bool hasPrevious);

    QString title() const { return _video ? _video->title : QString(); }
    int sourceType() const { return int(_video ? _video->sourceType : VideoSourceType::local); }
    bool playing() const { return _loader.playing(); }
    bool loading() const { return _loader.loading(); }
    bool started() const { return _loader.started(); }
    QString resolvingText() const { return _loader.resolvingText(); }
    QString errorText() const { return _loader.errorText(); }
    QString errorHeadline() const;
    QString errorMessage() const;
    QString errorTechnical() const;
    double position() const { return _loader.position(); }
    double duration() const { return _loader.duration(); }
    bool isLocalVideo() const { return _loader.isLocalVideo(); }
    QString previewSource() const;
    bool isResolvableNetwork() const { return _loader.isResolvableNetwork(); }
    int qualityHeight() const { return _loader.qualityHeight(); }
    bool autoQuality() const { return _loader.autoQuality(); }
    double volume() const { return _tuning.volume(); }
    bool muted() const { return _tuning.muted(); }
    double brightness() const { return _tuning.brightness(); }
    double speed() const { return _tuning.speed(); }
    QString aspectLabel() const { return _tuning.aspectLabel(); }
    double zoom() const { return _tuning.zoom(); }
    int subtitleOffsetMs() const { return _prefsState.subtitleOffsetMs(); }
    bool fullscreen() const { return _controls.fullscreen(); }
    QString durationLabel() const;
    bool showShortcutHints() const { return !_settings || _settings->showShortcutHints; }
    QVariantList audioTracks() const;
    QVariantList subtitleTracks() const;
    QString activeAudioTrack() const;
    QString activeSubtitleTrack() const;

    const PlayerLoader& loader() const { return _loader; }
    const PlaybackPrefsState& prefsState() const { return _prefsState; }
    PlayerControls& controls() { return _controls; }
    SubtitleControls& subtitles() { return _subtitles; }

    void classBegin() override { _complete = false; }
    void componentComplete() override;

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekTo(double seconds);
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void setQuality(int height);
    Q_INVOKABLE void setVolume(double percent) { _tuning.setVolume(percent); }
    Q_INVOKABLE void toggleMute() { _tuning.toggleMute(); }
    Q_INVOKABLE void setBrightness(double value) { _tuning.setBrightness(value); }
    Q_INVOKABLE void setSpeed(double speed) { _tuning.setSpeed(speed); }
    Q_INVOKABLE void setAspectRatio(const QString& label) { _tuning.setAspectRatio(label); }
    Q_INVOKABLE void setZoom(double zoom) { _tuning.setZoom(zoom); }
    Q_INVOKABLE void seek(double fraction) { _controls.seek(fraction); }
    Q_INVOKABLE void seekForward() { _controls.seekForward(); }
    Q_INVOKABLE void seekBackward() { _controls.seekBackward(); }
    Q_INVOKABLE void stepSpeed(int direction) { _controls.stepSpeed(direction); }
    Q_INVOKABLE void setAudioTrack(const QString& trackId) { _controls.setAudioTrack(trackId); }
    Q_INVOKABLE void setFullscreen(bool on) { _controls.setFullscreen(on); }
    // A key event of the player screen; true when used. Escape is always used.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString& text, bool autoRepeat,
                               bool inTextField) {
        return _controls.handleKey(key, Qt::KeyboardModifiers(modifiers), text, autoRepeat, inTextField);
    }
    Q_INVOKABLE void setSubtitleTrack(const QString& trackId) { _subtitles.setSubtitleTrack(trackId); }
    Q_INVOKABLE void nudgeSubtitleOffset(int deltaMs) { _subtitles.nudgeSubtitleOffset(deltaMs); }
    Q_INVOKABLE void resetSubtitleOffset() { _subtitles.resetSubtitleOffset(); }
    Q_INVOKABLE void loadExternalSubtitle();
    Q_INVOKABLE void loadOnlineSubtitle();

signals:
    void engineChanged();
    void resolverChanged();
    void storeChanged();
    void dialogsChanged();
    void videoChanged();
    void resumeSecondsChanged();
    void prefsChanged();
    void settingsChanged();
    void hasNextChanged();
    void hasPreviousChanged();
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
    // The first load or adoption, once complete with an engine.
    void _begin();
    void _scheduleLoad();
    void _showShortcutsIntro();

    PlayerLoader _loader;
    PlaybackTuning _tuning;
    PlaybackPrefsState _prefsState;
    PlayerControls _controls{_loader, _tuning, _prefsState};
    SubtitleControls _subtitles{_loader, _prefsState};
    QMetaObject::Connection _tracksConnection;
    QMetaObject::Connection _activeTracksConnection;
    YtDlpService* _resolver = nullptr;
    QPointer<LibraryStore> _store;
    QPointer<QObject> _dialogsObject;
    std::optional<VideoItem> _video;
    int _resumeSeconds = 0;
    std::optional<PlaybackPrefsRow> _prefs;
    std::optional<PlaybackSettings> _settings;
    bool _hasNext = false;
    bool _hasPrevious = false;
    bool _complete = true; // false only while QML sets the first values
    bool _begun = false;
    bool _loadScheduled = false;
};
