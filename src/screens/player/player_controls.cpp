#include "screens/player/player_controls.h"

#include "app/playback/playback_prefs_state.h"
#include "app/playback/playback_tuning.h"
#include "app/playback/player_loader.h"
#include "player/media_engine.h"
#include "screens/player/player_options.h"

#include <QDebug>
#include <cmath>

PlayerControls::PlayerControls(PlayerLoader& loader, PlaybackTuning& tuning, PlaybackPrefsState& prefs,
                               QObject* parent)
    : QObject(parent)
    , _loader(loader)
    , _tuning(tuning)
    , _prefs(prefs) {}

void PlayerControls::togglePlay() {
    // The mirror flips at once so the button answers before the engine does.
    _loader.setPlayingMirror(!_loader.playing());
    if (MediaEngine* engine = _loader.engine())
        engine->playOrPause();
}

void PlayerControls::seek(double fraction) {
    const double durationMs = _loader.duration() * 1000;
    if (durationMs > 0)
        seekToSeconds(std::round(fraction * durationMs) / 1000);
}

void PlayerControls::seekForward() {
    seekToSeconds(_loader.position() + kSeekStepSeconds);
}

void PlayerControls::seekBackward() {
    seekToSeconds(std::max(0.0, _loader.position() - kSeekStepSeconds));
}

void PlayerControls::seekToSeconds(double seconds) {
    if (MediaEngine* engine = _loader.engine())
        engine->seek(seconds);
}

void PlayerControls::stepSpeed(int direction) {
    const auto& speeds = PlayerOptions::kSpeeds;
    const auto near = [](double a, double b) { return std::abs(a - b) < PlayerOptions::kSameValue; };
    auto current =
        std::find_if(speeds.begin(), speeds.end(), [&](double s) { return near(s, _tuning.speed()); });
    if (current == speeds.end())
        current = std::find(speeds.begin(), speeds.end(), 1.0);
    const auto index = std::clamp<std::ptrdiff_t>(current - speeds.begin() + direction, 0,
                                                  std::ptrdiff_t(speeds.size()) - 1);
    if (speeds.begin() + index != current)
        _tuning.setSpeed(speeds[std::size_t(index)]);
}

void PlayerControls::stepVolume(double delta) {
    _tuning.setVolume(std::clamp(_tuning.volume() + delta, 0.0, kMaxVolume));
}

void PlayerControls::setAudioTrack(const QString& trackId) {
    MediaEngine* engine = _loader.engine();
    // The engine accepts any id; one it no longer lists would select nothing.
    const bool listed =
        engine && std::any_of(engine->state().audioTracks.begin(), engine->state().audioTracks.end(),
                              [&](const MediaTrack& track) { return track.id == trackId; });
    if (!listed || !engine->setAudioTrack(trackId)) {
        qDebug().noquote() << "[PlayerScreen] Error setting audio track:"
                           << QStringLiteral("the engine refused track %1").arg(trackId);
        return;
    }
    _prefs.setAudioTrackId(trackId);
    _prefs.persistPrefs();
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
        return stepVolume(kVolumeStep);
    case PlayerKeyAction::VolumeDown:
        return stepVolume(-kVolumeStep);
    case PlayerKeyAction::ToggleFullscreen:
        return setFullscreen(!_fullscreen);
    case PlayerKeyAction::ToggleMute:
        return _tuning.toggleMute();
    case PlayerKeyAction::ExitFullscreen:
        return setFullscreen(false);
    case PlayerKeyAction::Previous:
    case PlayerKeyAction::Next:
        return; // the root's shortcuts
    }
}
