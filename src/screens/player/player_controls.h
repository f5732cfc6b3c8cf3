#pragma once

#include "app/playback/player_actions.h"

#include <QObject>
#include <QPointer>
#include <QString>

class PlaybackSession;

// The controls of the player screen over the playback session: play and pause,
// seeking, speed and volume steps, the audio track, full screen and the keyboard.
class PlayerControls : public QObject {
    Q_OBJECT
public:
    explicit PlayerControls(QObject* parent = nullptr);

    void setSession(PlaybackSession* session);
    bool fullscreen() const { return _fullscreen; }

    void togglePlay();
    // A fraction of the duration; nothing while the duration is unknown.
    void seek(double fraction);
    void seekForward();
    void seekBackward();
    void stepSpeed(int direction);
    void stepVolume(double delta);
    void setAudioTrack(const QString& trackId);
    void setFullscreen(bool on);
    // A key press on the player screen; true when it was used (or, for Escape,
    // consumed). Repeats and keys typed into a text field are passed on.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat,
                   bool inTextField);

signals:
    void fullscreenChanged();

private:
    void run(PlayerKeyAction action);

    QPointer<PlaybackSession> _session;
    bool _fullscreen = false;
};
