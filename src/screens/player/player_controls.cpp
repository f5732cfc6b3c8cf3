/*
 * Passes the player screen's seek and audio-track commands on to the session given to setSession.
 * Without a session the seeks do nothing, while a track request ends in a logged warning. An audio
 * track reaches the saved preferences only after the engine has listed and accepted it, so a
 * refused id leaves the stored choice alone.
 */
#include "screens/player/player_controls.h"

#include "app/log_categories.h"
#include "app/playback/playback_session.h"
#include "player/media_engine.h"

#include <QDebug>
#include <cmath>

PlayerControls::PlayerControls(QObject* parent)
    : QObject(parent) {}

void PlayerControls::setSession(PlaybackSession* session) {
    _session = session;
}

void PlayerControls::seek(double fraction) {
    if (!_session)
        return;
    // The target is rounded to a whole millisecond and turned back into seconds: 0.12345 of 90.5 s
    // is 11172.225 ms, so the seek goes to 11.172 s.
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

void PlayerControls::setAudioTrack(const QString& trackId) {
    MediaEngine* engine = _session ? &_session->engine() : nullptr;
    // The engine accepts any id; one it no longer lists would select nothing.
    const bool listed =
        engine && std::any_of(engine->state().audioTracks.begin(), engine->state().audioTracks.end(),
                              [&](const MediaTrack& track) { return track.id == trackId; });
    if (!listed || !engine->setAudioTrack(trackId)) {
        qCWarning(lcPlayer).noquote() << "[PlayerScreen] Error setting audio track:"
                                      << QStringLiteral("the engine refused track %1").arg(trackId);
        return;
    }
    _session->prefs().setAudioTrackId(trackId);
    _session->prefs().persistPrefs();
}
