#pragma once

#include "models/playback_settings.h"

#include <QString>

// What playback needs from the application root around it: the picture-in-picture
// flags, the section changes that belong to playing and leaving, the library and
// message hooks, the settings in use and the playlist that fills the queue.
class PlaybackHost {
public:
    virtual ~PlaybackHost() = default;

    // The floating view inside the window is shown.
    virtual bool pipActive() const = 0;
    // The whole window is the small always-on-top view.
    virtual bool windowPipActive() const = 0;
    // Shows the player section with the floating view off.
    virtual void showPlayer() = 0;
    // Turns the floating view off and goes back to the last section other than the player.
    virtual void leavePlayer() = 0;
    // Reloads the continue-watching list.
    virtual void refreshContinueWatching() = 0;
    virtual void showSnackBar(const QString& text) = 0;
    // The settings record in use, and a new one to use and save.
    virtual PlaybackSettings settings() const = 0;
    virtual void changeSettings(const PlaybackSettings& settings) = 0;
    // A playlist fills the queue (its items then follow each other without a countdown).
    virtual bool hasActivePlaylist() const = 0;
    // The queue no longer comes from a playlist.
    virtual void clearActivePlaylist() = 0;
};
