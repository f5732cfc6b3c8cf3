#include "screens/player/player_screen_state.h"

#include "player/playback_error.h"
#include "screens/dialogs.h"
#include "screens/player/player_options.h"
#include "support/async.h"

#include <QTimer>

PlayerScreenState::PlayerScreenState(QObject* parent)
    : PlayerScreenState(PlayerTiming{}, parent) {}

PlayerScreenState::PlayerScreenState(const PlayerTiming& timing, QObject* parent)
    : QObject(parent)
    , _loader(timing)
    , _prefsState(timing) {
    _wire();
}

void PlayerScreenState::_wire() {
    _loader.setSteps({
        .applyVolume = [this] { _tuning.applyEngineVolume(); },
        .reassertPlaybackState = [this] { _tuning.reassertPlaybackState(); },
        .restorePrefs = [this] { corvanel::detach(_prefsState.restorePrefs(), "[PlayerScreen]"); },
    });
    connect(&_loader, &PlayerLoader::playingChanged, this, &PlayerScreenState::playingChanged);
    connect(&_loader, &PlayerLoader::loadingChanged, this, &PlayerScreenState::loadingChanged);
    connect(&_loader, &PlayerLoader::startedChanged, this, &PlayerScreenState::startedChanged);
    connect(&_loader, &PlayerLoader::resolvingTextChanged, this, &PlayerScreenState::resolvingTextChanged);
    connect(&_loader, &PlayerLoader::errorTextChanged, this, [this] {
        emit errorTextChanged();
        emit errorHeadlineChanged();
        emit errorMessageChanged();
        emit errorTechnicalChanged();
    });
    connect(&_loader, &PlayerLoader::positionChanged, this, &PlayerScreenState::positionChanged);
    connect(&_loader, &PlayerLoader::durationChanged, this, &PlayerScreenState::durationChanged);
    connect(&_loader, &PlayerLoader::sourceChanged, this, &PlayerScreenState::isResolvableNetworkChanged);
    connect(&_loader, &PlayerLoader::qualityHeightChanged, this, &PlayerScreenState::qualityHeightChanged);
    connect(&_loader, &PlayerLoader::autoQualityChanged, this, &PlayerScreenState::autoQualityChanged);
    connect(&_loader, &PlayerLoader::progressReported, this, &PlayerScreenState::progressReported);
    connect(&_loader, &PlayerLoader::showAppSnackBar, this, &PlayerScreenState::showAppSnackBar);
    connect(&_tuning, &PlaybackTuning::volumeChanged, this, &PlayerScreenState::volumeChanged);
    connect(&_tuning, &PlaybackTuning::mutedChanged, this, &PlayerScreenState::mutedChanged);
    connect(&_tuning, &PlaybackTuning::brightnessChanged, this, &PlayerScreenState::brightnessChanged);
    connect(&_tuning, &PlaybackTuning::speedChanged, this, &PlayerScreenState::speedChanged);
    connect(&_tuning, &PlaybackTuning::aspectLabelChanged, this, &PlayerScreenState::aspectLabelChanged);
    connect(&_tuning, &PlaybackTuning::zoomChanged, this, &PlayerScreenState::zoomChanged);
    connect(&_tuning, &PlaybackTuning::settingsChangeRequested, this,
            [this](const PlaybackSettings& settings) {
                emit settingsChangeRequested(QVariant::fromValue(settings));
            });
    connect(&_prefsState, &PlaybackPrefsState::subtitleOffsetChanged, this,
            &PlayerScreenState::subtitleOffsetMsChanged);
    connect(&_loader, &PlayerLoader::durationChanged, this, &PlayerScreenState::durationLabelChanged);
    connect(&_controls, &PlayerControls::fullscreenChanged, this, &PlayerScreenState::fullscreenChanged);
    connect(&_subtitles, &SubtitleControls::showAppSnackBar, this, &PlayerScreenState::showAppSnackBar);
    connect(&_prefsState, &PlaybackPrefsState::showAppSnackBar, this, &PlayerScreenState::showAppSnackBar);
}

void PlayerScreenState::componentComplete() {
    _complete = true;
    _begin();
    QTimer::singleShot(0, this, &PlayerScreenState::_showShortcutsIntro);
}

void PlayerScreenState::_begin() {
    if (!_complete || _begun || !engine())
        return;
    _begun = true;
    _tuning.applyAtCreation();
    if (!_loader.adoptLoadedVideo())
        corvanel::detach(_loader.loadVideo(), "[PlayerScreen]");
}

void PlayerScreenState::_scheduleLoad() {
    if (!_begun || std::exchange(_loadScheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        _loadScheduled = false;
        corvanel::detach(_loader.loadVideo(), "[PlayerScreen]");
    });
}

void PlayerScreenState::_showShortcutsIntro() {
    auto* dialogs = dynamic_cast<Dialogs*>(_dialogsObject.data());
    if (!_settings || _settings->shortcutsIntroSeen || !dialogs)
        return;
    corvanel::detach(dialogs->showKeyboardShortcutsDialog(), "[PlayerScreen]");
    emit settingsChangeRequested(QVariant::fromValue(_settings->copyWith({.shortcutsIntroSeen = true})));
}

void PlayerScreenState::setEngine(MediaEngine* engine) {
    if (engine == _loader.engine())
        return;
    _loader.setEngine(engine);
    _tuning.setEngine(engine);
    _prefsState.setEngine(engine);
    disconnect(_tracksConnection);
    disconnect(_activeTracksConnection);
    if (engine) {
        _tracksConnection = connect(engine, &MediaEngine::tracksChanged, this, [this] {
            emit audioTracksChanged();
            emit subtitleTracksChanged();
        });
        _activeTracksConnection = connect(engine, &MediaEngine::activeTracksChanged, this, [this] {
            emit activeAudioTrackChanged();
            emit activeSubtitleTrackChanged();
        });
    }
    emit engineChanged();
    emit audioTracksChanged();
    emit subtitleTracksChanged();
    emit activeAudioTrackChanged();
    emit activeSubtitleTrackChanged();
    emit playingChanged();
    _begin();
}

void PlayerScreenState::setResolver(YtDlpService* resolver) {
    if (std::exchange(_resolver, resolver) == resolver)
        return;
    _loader.setResolver(resolver);
    emit resolverChanged();
}

void PlayerScreenState::setStore(LibraryStore* store) {
    if (_store == store)
        return;
    _store = store;
    _prefsState.setStore(store);
    emit storeChanged();
}

void PlayerScreenState::setDialogs(QObject* dialogs) {
    if (_dialogsObject == dialogs)
        return;
    _dialogsObject = dialogs;
    _subtitles.setDialogs(dynamic_cast<Dialogs*>(dialogs));
    emit dialogsChanged();
}

QVariant PlayerScreenState::video() const {
    return _video ? QVariant::fromValue(*_video) : QVariant();
}

void PlayerScreenState::setVideo(const QVariant& video) {
    std::optional<VideoItem> item;
    if (video.canConvert<VideoItem>())
        item = video.value<VideoItem>();
    const bool sameVideo = item.has_value() == _video.has_value() && (!item || item->id == _video->id);
    _video = item;
    _loader.setVideo(item);
    _prefsState.setVideo(item);
    _subtitles.setVideo(item);
    emit videoChanged();
    emit durationLabelChanged();
    emit titleChanged();
    emit sourceTypeChanged();
    emit isLocalVideoChanged();
    emit previewSourceChanged();
    if (!sameVideo && item)
        _scheduleLoad();
}

QString PlayerScreenState::previewSource() const {
    return isLocalVideo() && _video->path ? *_video->path : QString();
}

void PlayerScreenState::setResumeSeconds(int seconds) {
    if (std::exchange(_resumeSeconds, seconds) == seconds)
        return;
    _loader.setResumeSeconds(seconds);
    emit resumeSecondsChanged();
}

QVariant PlayerScreenState::prefs() const {
    return _prefs ? QVariant::fromValue(*_prefs) : QVariant();
}

void PlayerScreenState::setPrefs(const QVariant& prefs) {
    _prefs.reset();
    if (prefs.canConvert<PlaybackPrefsRow>())
        _prefs = prefs.value<PlaybackPrefsRow>();
    _prefsState.setStoredRow(_prefs);
    emit prefsChanged();
}

QVariant PlayerScreenState::settings() const {
    return _settings ? QVariant::fromValue(*_settings) : QVariant();
}

void PlayerScreenState::setSettings(const QVariant& settings) {
    if (!settings.canConvert<PlaybackSettings>())
        return;
    _settings = settings.value<PlaybackSettings>();
    _tuning.setSettings(*_settings);
    emit settingsChanged();
    emit showShortcutHintsChanged();
}

void PlayerScreenState::setHasNext(bool hasNext) {
    if (std::exchange(_hasNext, hasNext) != hasNext)
        emit hasNextChanged();
}

void PlayerScreenState::setHasPrevious(bool hasPrevious) {
    if (std::exchange(_hasPrevious, hasPrevious) != hasPrevious)
        emit hasPreviousChanged();
}

QString PlayerScreenState::errorHeadline() const {
    return splitErrorText(errorText()).headline;
}

QString PlayerScreenState::errorMessage() const {
    return splitErrorText(errorText()).message;
}

QString PlayerScreenState::errorTechnical() const {
    return splitErrorText(errorText()).technical;
}

void PlayerScreenState::togglePlay() {
    _controls.togglePlay();
}

void PlayerScreenState::seekTo(double seconds) {
    if (engine())
        engine()->seek(std::max(0.0, seconds));
}

void PlayerScreenState::retryLoad() {
    corvanel::detach(_loader.retryLoad(), "[PlayerScreen]");
}

void PlayerScreenState::setQuality(int height) {
    corvanel::detach(_loader.setQuality(height), "[PlayerScreen]");
}

QString PlayerScreenState::durationLabel() const {
    return PlayerOptions::durationLabel(duration(),
                                        _video ? _video->duration.value_or(QString()) : QString());
}

namespace {

QVariantList trackList(const QList<MediaTrack>& tracks) {
    QVariantList list;
    for (const MediaTrack& track : tracks)
        list.append(QVariantMap{
            {QStringLiteral("id"), track.id},
            {QStringLiteral("label"), PlayerOptions::trackLabel(track.id, track.title, track.language)}});
    return list;
}

} // namespace

QVariantList PlayerScreenState::audioTracks() const {
    return engine() ? trackList(engine()->state().audioTracks) : QVariantList();
}

QVariantList PlayerScreenState::subtitleTracks() const {
    return engine() ? trackList(engine()->state().subtitleTracks) : QVariantList();
}

QString PlayerScreenState::activeAudioTrack() const {
    return engine() ? engine()->state().activeAudioTrack : QString();
}

QString PlayerScreenState::activeSubtitleTrack() const {
    return engine() ? engine()->state().activeSubtitleTrack : QString();
}

void PlayerScreenState::loadExternalSubtitle() {
    corvanel::detach(_subtitles.loadExternalSubtitle(), "[PlayerScreen]");
}

void PlayerScreenState::loadOnlineSubtitle() {
    corvanel::detach(_subtitles.loadOnlineSubtitle(), "[PlayerScreen]");
}
