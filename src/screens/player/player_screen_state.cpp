/*
 * Ties the playback session to the parts of the player screen. setSession hands the session to the
 * seek and subtitle controls and its engine to the track and chapter models, then forwards the
 * loader's and session's changes as this object's own signals. The text getters keep no copies but
 * read the session at each call, so views stay current only through those signals.
 */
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

void PlayerScreenState::componentComplete() {
    // Waits for the next turn of the event loop, so the dialog does not open inside QML's creation
    // of the screen. If this object is destroyed first, the call is dropped.
    QTimer::singleShot(0, this, &PlayerScreenState::_showShortcutsIntro);
}

void PlayerScreenState::_showShortcutsIntro() {
    // A missing session, settings or Dialogs implementation ends the attempt without marking the
    // intro as seen.
    auto* dialogs = dynamic_cast<Dialogs*>(_dialogsObject.data());
    if (!_session || !_session->settings() || _session->settings()->shortcutsIntroSeen || !dialogs)
        return;
    corvanel::detach(dialogs->showKeyboardShortcutsDialog(), lcPlayer, "[PlayerScreen]");
    // Requested as soon as the dialog's task is started, not when the dialog closes.
    _session->requestSettings(_session->settings()->copyWith({.shortcutsIntroSeen = true}));
}

bool PlayerScreenState::showShortcutHints() const {
    // Hints count as on until loaded settings say otherwise.
    return !_session || !_session->settings() || _session->settings()->showShortcutHints;
}

void PlayerScreenState::setSession(PlaybackSession* session) {
    if (session == _session)
        return;
    // The old session may live on, so its connections are cut by hand. Otherwise its signals would
    // still arrive here, and returning to it later would connect everything twice.
    for (const auto& connection : std::exchange(_sessionConnections, {}))
        disconnect(connection);
    _session = session;
    _controls.setSession(session);
    _subtitles.setSession(session);
    _audioTracks.setEngine(session ? &session->engine() : nullptr);
    _subtitleTracks.setEngine(session ? &session->engine() : nullptr);
    _chapters.setEngine(session ? &session->engine() : nullptr);
    if (session) {
        const PlayerLoader* loader = &session->loader();
        _sessionConnections = {
            connect(loader, &PlayerLoader::errorTextChanged, this, &PlayerScreenState::_onErrorTextChanged),
            connect(loader, &PlayerLoader::durationChanged, this, &PlayerScreenState::durationLabelChanged),
            connect(session, &PlaybackSession::videoChanged, this, &PlayerScreenState::durationLabelChanged),
            connect(session, &PlaybackSession::videoChanged, this, &PlayerScreenState::previewSourceChanged),
            connect(session, &PlaybackSession::settingsChanged, this,
                    &PlayerScreenState::showShortcutHintsChanged),
        };
    }
    // The new engine has not been given the lift that was set earlier, so it is sent again here.
    _applySubtitleLift();
    emit sessionChanged();
    // Every getter below may answer differently for another session, or for none, so their signals
    // are sent without waiting for a change in the session itself.
    _onErrorTextChanged();
    emit durationLabelChanged();
    emit previewSourceChanged();
    emit showShortcutHintsChanged();
}

void PlayerScreenState::_onErrorTextChanged() {
    emit errorHeadlineChanged();
    emit errorMessageChanged();
    emit errorTechnicalChanged();
}

// The result is a reference, so the case without a session needs an empty object that outlives the
// call.
const std::optional<VideoItem>& PlayerScreenState::_video() const {
    static const std::optional<VideoItem> none;
    return _session ? _session->video() : none;
}

void PlayerScreenState::setDialogs(QObject* dialogs) {
    if (_dialogsObject == dialogs)
        return;
    _dialogsObject = dialogs;
    // An object that does not implement Dialogs is passed on as null, though the property still
    // holds it.
    _subtitles.setDialogs(dynamic_cast<Dialogs*>(dialogs));
    emit dialogsChanged();
}

QString PlayerScreenState::previewSource() const {
    return _session && _session->loader().isLocalVideo() && _video()->path ? *_video()->path : QString();
}

void PlayerScreenState::setSubtitleLift(double lift) {
    lift = std::clamp(lift, 0.0, 0.5);
    // qFuzzyCompare does not work near zero, so both sides are shifted by 1. The exchange has
    // already stored the new lift when the comparison is made.
    if (qFuzzyCompare(1 + std::exchange(_subtitleLift, lift), 1 + lift))
        return;
    _applySubtitleLift();
    emit subtitleLiftChanged();
}

// Turns the covered share into mpv's percentage, where 100 is the normal place at the bottom: 0
// gives 100, 0.12 gives 88 and the largest lift, 0.5, gives 50. Without a session the lift is only
// stored, and setSession applies it.
void PlayerScreenState::_applySubtitleLift() {
    // The position is read at every drawing, so a line already shown moves too
    // (a new margin would wait for the next line).
    if (_session)
        _session->engine().setMpvProperty(MpvProperty::SubPos,
                                          QString::number(qRound(100 * (1 - _subtitleLift))));
}

QString PlayerScreenState::errorHeadline() const {
    return _session ? splitErrorText(_session->loader().errorText()).headline : QString();
}

QString PlayerScreenState::errorMessage() const {
    return _session ? splitErrorText(_session->loader().errorText()).message : QString();
}

QString PlayerScreenState::errorTechnical() const {
    return _session ? splitErrorText(_session->loader().errorText()).technical : QString();
}

QString PlayerScreenState::durationLabel() const {
    return PlayerOptions::durationLabel(_session ? _session->loader().duration() : 0.0,
                                        _video() ? _video()->duration.value_or(QString()) : QString());
}
