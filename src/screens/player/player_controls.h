#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

class PlaybackSession;

// The controls of the player screen over the playback session: the seek bar, the
// seek buttons and the audio track.
class PlayerControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the player screen")

public:
    explicit PlayerControls(QObject* parent = nullptr);

    void setSession(PlaybackSession* session);

    // A fraction of the duration; nothing while the duration is unknown.
    Q_INVOKABLE void seek(double fraction);
    Q_INVOKABLE void seekForward();
    Q_INVOKABLE void seekBackward();
    Q_INVOKABLE void setAudioTrack(const QString& trackId);

private:
    QPointer<PlaybackSession> _session;
};
