#include "screens/player/player_controls.h"

#include "app/playback/playback_session.h"
#include "player/media_engine.h"

#include <QDebug>
#include <cmath>

PlayerControls::PlayerControls(QObject* parent)
    : QObject(parent) {}

void PlayerControls::setSession(PlaybackSession* session) {
    _session = session;
}

void PlayerControls::togglePlay() {
    if (_session)
        _session->togglePlay();
}

void PlayerControls::seek(double fraction) {
    if (!_session)
        return;
    const double durationMs = _session->loader().duration() * 1000;
    if (durationMs > 0)
        _session->seekTo(std::round(fraction * durationMs) / 1000);
}

void PlayerControls::seekForward() {
    if (_session)
        _session->seekBy(PlaybackSession::kSeekStepSeconds);
}

void PlayerControls::seekBackward() {
    if (_session)
        _session->seekBy(-PlaybackSession::kSeekStepSeconds);
}

void PlayerControls::stepSpeed(int direction) {
    if (_session)
        _session->stepSpeed(direction);
}

void PlayerControls::stepVolume(double delta) {
    if (_session)
        _session->stepVolume(delta);
}

void PlayerControls::setAudioTrack(const QString& trackId) {
    MediaEngine* engine = _session ? &_session->engine() : nullptr;
    // The engine accepts any id; one it no longer lists would select nothing.
    const bool listed =
        engine && std::any_of(engine->state().audioTracks.begin(), engine->state().audioTracks.end(),
                              [&](const MediaTrack& track) { return track.id == trackId; });
    if (!listed || !engine->setAudioTrack(trackId)) {
        qDebug().noquote() << "[PlayerScreen] Error setting audio track:"
                           << QStringLiteral("the engine refused track %1").arg(trackId);
        return;
    }
    _session->prefs().setAudioTrackId(trackId);
    _session->prefs().persistPrefs();
}

void PlayerControls::setFullscreen(bool on) {
    if (std::exchange(_fullscreen, on) != on)
        emit fullscreenChanged();
}

bool PlayerControls::handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                               bool inTextField) {
    if (autoRepeat || inTextField)
        return false;
    const std::optional<PlayerKeyAction> action = PlayerKeyMap::actionFor(key, modifiers, text);
    if (!action || *action == PlayerKeyAction::Previous || *action == PlayerKeyAction::Next)
        return false;
    run(*action);
    return true;
}

void PlayerControls::run(PlayerKeyAction action) {
    switch (action) {
    case PlayerKeyAction::SpeedUp:
        return stepSpeed(+1);
    case PlayerKeyAction::SpeedDown:
        return stepSpeed(-1);
    case PlayerKeyAction::TogglePlay:
        return togglePlay();
    case PlayerKeyAction::SeekBackward:
        return seekBackward();
    case PlayerKeyAction::SeekForward:
        return seekForward();
    case PlayerKeyAction::VolumeUp:
        return stepVolume(PlaybackSession::kVolumeStep);
    case PlayerKeyAction::VolumeDown:
        return stepVolume(-PlaybackSession::kVolumeStep);
    case PlayerKeyAction::ToggleFullscreen:
        return setFullscreen(!_fullscreen);
    case PlayerKeyAction::ToggleMute:
        return _session ? _session->tuning().toggleMute() : void();
    case PlayerKeyAction::ExitFullscreen:
        return setFullscreen(false);
    case PlayerKeyAction::Previous:
    case PlayerKeyAction::Next:
        return; // the root's shortcuts
    }
}
