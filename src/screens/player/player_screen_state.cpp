#include "screens/player/player_screen_state.h"

#include "app/log_categories.h"
#include "mpv/mpv_properties.h"
#include "player/playback_error.h"
#include "screens/dialogs.h"
#include "screens/player/player_options.h"
#include "support/async.h"

#include <QTimer>
#include <algorithm>

PlayerScreenState::PlayerScreenState(QObject* parent)
    : QObject(parent) {
    connect(&_subtitles, &SubtitleControls::showAppSnackBar, this, &PlayerScreenState::showAppSnackBar);
}

void PlayerScreenState::_wire() {
    _applySubtitleLift();
    PlayerLoader* loader = &_session->loader();
    PlaybackTuning* tuning = &_session->tuning();
    MediaEngine* engine = &_session->engine();
    _sessionConnections = {
        connect(_session, &PlaybackSession::videoChanged, this, &PlayerScreenState::_onVideoChanged),
        connect(loader, &PlayerLoader::playingChanged, this, &PlayerScreenState::playingChanged),
        connect(loader, &PlayerLoader::loadingChanged, this, &PlayerScreenState::loadingChanged),
        connect(loader, &PlayerLoader::startedChanged, this, &PlayerScreenState::startedChanged),
        connect(loader, &PlayerLoader::resolvingTextChanged, this, &PlayerScreenState::resolvingTextChanged),
        connect(loader, &PlayerLoader::errorTextChanged, this,
                [this] {
                    emit errorTextChanged();
                    emit errorHeadlineChanged();
                    emit errorMessageChanged();
                    emit errorTechnicalChanged();
                }),
        connect(loader, &PlayerLoader::positionChanged, this, &PlayerScreenState::positionChanged),
        connect(loader, &PlayerLoader::durationChanged, this, &PlayerScreenState::durationChanged),
        connect(loader, &PlayerLoader::durationChanged, this, &PlayerScreenState::durationLabelChanged),
        connect(loader, &PlayerLoader::sourceChanged, this, &PlayerScreenState::isResolvableNetworkChanged),
        connect(loader, &PlayerLoader::qualityHeightChanged, this, &PlayerScreenState::qualityHeightChanged),
        connect(loader, &PlayerLoader::autoQualityChanged, this, &PlayerScreenState::autoQualityChanged),
        connect(loader, &PlayerLoader::progressReported, this, &PlayerScreenState::progressReported),
        connect(_session, &PlaybackSession::showAppSnackBar, this, &PlayerScreenState::showAppSnackBar),
        connect(tuning, &PlaybackTuning::volumeChanged, this, &PlayerScreenState::volumeChanged),
        connect(tuning, &PlaybackTuning::mutedChanged, this, &PlayerScreenState::mutedChanged),
        connect(tuning, &PlaybackTuning::brightnessChanged, this, &PlayerScreenState::brightnessChanged),
        connect(tuning, &PlaybackTuning::speedChanged, this, &PlayerScreenState::speedChanged),
        connect(tuning, &PlaybackTuning::aspectLabelChanged, this, &PlayerScreenState::aspectLabelChanged),
        connect(tuning, &PlaybackTuning::zoomChanged, this, &PlayerScreenState::zoomChanged),
        connect(&_session->prefs(), &PlaybackPrefsState::subtitleOffsetChanged, this,
                &PlayerScreenState::subtitleOffsetMsChanged),
        connect(engine, &MediaEngine::tracksChanged, this,
                [this] {
                    emit audioTracksChanged();
                    emit subtitleTracksChanged();
                }),
        connect(engine, &MediaEngine::activeTracksChanged, this,
                [this] {
                    emit activeAudioTrackChanged();
                    emit activeSubtitleTrackChanged();
                }),
    };
}

void PlayerScreenState::componentComplete() {
    QTimer::singleShot(0, this, &PlayerScreenState::_showShortcutsIntro);
}

void PlayerScreenState::_showShortcutsIntro() {
    auto* dialogs = dynamic_cast<Dialogs*>(_dialogsObject.data());
    if (!_settings || _settings->shortcutsIntroSeen || !dialogs)
        return;
    corvanel::detach(dialogs->showKeyboardShortcutsDialog(), lcPlayer, "[PlayerScreen]");
    emit settingsChangeRequested(QVariant::fromValue(_settings->copyWith({.shortcutsIntroSeen = true})));
}

void PlayerScreenState::setSession(PlaybackSession* session) {
    if (session == _session)
        return;
    for (const auto& connection : std::exchange(_sessionConnections, {}))
        disconnect(connection);
    _session = session;
    _controls.setSession(session);
    _subtitles.setSession(session);
    if (session)
        _wire();
    emit sessionChanged();
    emit engineChanged();
    _onVideoChanged();
    for (auto changed : {&PlayerScreenState::playingChanged,
                         &PlayerScreenState::loadingChanged,
                         &PlayerScreenState::startedChanged,
                         &PlayerScreenState::resolvingTextChanged,
                         &PlayerScreenState::errorTextChanged,
                         &PlayerScreenState::errorHeadlineChanged,
                         &PlayerScreenState::errorMessageChanged,
                         &PlayerScreenState::errorTechnicalChanged,
                         &PlayerScreenState::positionChanged,
                         &PlayerScreenState::durationChanged,
                         &PlayerScreenState::isResolvableNetworkChanged,
                         &PlayerScreenState::qualityHeightChanged,
                         &PlayerScreenState::autoQualityChanged,
                         &PlayerScreenState::volumeChanged,
                         &PlayerScreenState::mutedChanged,
                         &PlayerScreenState::brightnessChanged,
                         &PlayerScreenState::speedChanged,
                         &PlayerScreenState::aspectLabelChanged,
                         &PlayerScreenState::zoomChanged,
                         &PlayerScreenState::subtitleOffsetMsChanged,
                         &PlayerScreenState::audioTracksChanged,
                         &PlayerScreenState::subtitleTracksChanged,
                         &PlayerScreenState::activeAudioTrackChanged,
                         &PlayerScreenState::activeSubtitleTrackChanged})
        emit(this->*changed)();
}

void PlayerScreenState::setActions(PlayerActions* actions) {
    if (actions == _actions)
        return;
    const bool wasFullscreen = fullscreen();
    if (_actions)
        disconnect(_actions, nullptr, this, nullptr);
    _actions = actions;
    if (actions)
        connect(actions, &PlayerActions::fullscreenChanged, this, &PlayerScreenState::fullscreenChanged);
    emit actionsChanged();
    // The page sets the window's state on a change only: a window maximised stays so.
    if (fullscreen() != wasFullscreen)
        emit fullscreenChanged();
}

void PlayerScreenState::setFullscreen(bool on) {
    if (_actions)
        _actions->setFullscreen(on);
}

const std::optional<VideoItem>& PlayerScreenState::_video() const {
    static const std::optional<VideoItem> none;
    return _session ? _session->video() : none;
}

void PlayerScreenState::_onVideoChanged() {
    _subtitles.setVideo(_video());
    emit videoChanged();
    emit durationLabelChanged();
    emit titleChanged();
    emit sourceTypeChanged();
    emit isLocalVideoChanged();
    emit previewSourceChanged();
}

void PlayerScreenState::setDialogs(QObject* dialogs) {
    if (_dialogsObject == dialogs)
        return;
    _dialogsObject = dialogs;
    _subtitles.setDialogs(dynamic_cast<Dialogs*>(dialogs));
    emit dialogsChanged();
}

QVariant PlayerScreenState::video() const {
    return _video() ? QVariant::fromValue(*_video()) : QVariant();
}

QString PlayerScreenState::previewSource() const {
    return isLocalVideo() && _video()->path ? *_video()->path : QString();
}

QVariant PlayerScreenState::settings() const {
    return _settings ? QVariant::fromValue(*_settings) : QVariant();
}

void PlayerScreenState::setSettings(const QVariant& settings) {
    if (!settings.canConvert<PlaybackSettings>())
        return;
    _settings = settings.value<PlaybackSettings>();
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

void PlayerScreenState::setLoopMode(int mode) {
    if (std::exchange(_loopMode, mode) != mode)
        emit loopModeChanged();
}

void PlayerScreenState::setShuffle(bool on) {
    if (std::exchange(_shuffle, on) != on)
        emit shuffleChanged();
}

void PlayerScreenState::setSubtitleLift(double lift) {
    lift = std::clamp(lift, 0.0, 0.5);
    if (qFuzzyCompare(1 + std::exchange(_subtitleLift, lift), 1 + lift))
        return;
    _applySubtitleLift();
    emit subtitleLiftChanged();
}

void PlayerScreenState::_applySubtitleLift() {
    // The position is read at every drawing, so a line already shown moves too
    // (a new margin would wait for the next line).
    if (_session)
        _session->engine().setMpvProperty(MpvProperty::SubPos,
                                          QString::number(qRound(100 * (1 - _subtitleLift))));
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
    if (_session)
        _session->seekTo(seconds);
}

void PlayerScreenState::retryLoad() {
    if (_session)
        corvanel::detach(_session->loader().retryLoad(), lcPlayer, "[PlayerScreen]");
}

void PlayerScreenState::setQuality(int height) {
    if (_session)
        corvanel::detach(_session->loader().setQuality(height), lcPlayer, "[PlayerScreen]");
}

void PlayerScreenState::setVolume(double percent) {
    if (_session)
        _session->setVolume(percent);
}

void PlayerScreenState::toggleMute() {
    if (_tuning())
        _tuning()->toggleMute();
}

void PlayerScreenState::setBrightness(double value) {
    if (_tuning())
        _tuning()->setBrightness(value);
}

void PlayerScreenState::setSpeed(double speed) {
    if (_tuning())
        _tuning()->setSpeed(speed);
}

void PlayerScreenState::setAspectRatio(const QString& label) {
    if (_tuning())
        _tuning()->setAspectRatio(label);
}

void PlayerScreenState::setZoom(double zoom) {
    if (_tuning())
        _tuning()->setZoom(zoom);
}

QString PlayerScreenState::durationLabel() const {
    return PlayerOptions::durationLabel(duration(),
                                        _video() ? _video()->duration.value_or(QString()) : QString());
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
    corvanel::detach(_subtitles.loadExternalSubtitle(), lcPlayer, "[PlayerScreen]");
}

void PlayerScreenState::loadOnlineSubtitle() {
    corvanel::detach(_subtitles.loadOnlineSubtitle(), lcPlayer, "[PlayerScreen]");
}
