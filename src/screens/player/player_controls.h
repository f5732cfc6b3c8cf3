#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class PlaybackSession;

// The controls of the player screen over the playback session: play and pause,
// seeking, speed and volume steps and the audio track.
class PlayerControls : public QObject {
    Q_OBJECT
public:
    explicit PlayerControls(QObject* parent = nullptr);

    void setSession(PlaybackSession* session);

    void togglePlay();
    // A fraction of the duration; nothing while the duration is unknown.
    void seek(double fraction);
    void seekForward();
    void seekBackward();
    void stepSpeed(int direction);
    void stepVolume(double delta);
    void setAudioTrack(const QString& trackId);

private:
    QPointer<PlaybackSession> _session;
};
