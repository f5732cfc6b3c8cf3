#pragma once

#include "app/playback/player_actions.h"

#include <QObject>
#include <QString>

class PlayerLoader;
class PlaybackTuning;
class PlaybackPrefsState;

// The transport and picture controls of the player and its keyboard: play and
// pause, seeking, speed steps, volume steps, the audio track and full screen.
// Works on the loader's mirrors and the tuning it is given.
class PlayerControls : public QObject {
    Q_OBJECT
public:
    static constexpr double kSeekStepSeconds = 10;
    static constexpr double kVolumeStep = 5;
    static constexpr double kMaxVolume = 200;

    PlayerControls(PlayerLoader& loader, PlaybackTuning& tuning, PlaybackPrefsState& prefs,
                   QObject* parent = nullptr);

    bool fullscreen() const { return _fullscreen; }

    void togglePlay();
    // A fraction of the duration; nothing while the duration is unknown.
    void seek(double fraction);
    void seekForward();
    void seekBackward();
    // One place up or down the speed list; an off-list speed counts as 1.0.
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
    void seekToSeconds(double seconds);

    PlayerLoader& _loader;
    PlaybackTuning& _tuning;
    PlaybackPrefsState& _prefs;
    bool _fullscreen = false;
};
