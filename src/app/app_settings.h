#pragma once

#include "models/playback_settings.h"

#include <QObject>

class SettingsService;
class Theme;

// The settings record in use and the theme mode chosen, applied to the theme.
// Every change replaces the record and saves it without waiting.
class AppSettings : public QObject {
    Q_OBJECT

public:
    // Takes the service's current record and applies its theme mode.
    AppSettings(SettingsService& service, Theme& theme, QObject* parent = nullptr);

    int themeMode() const { return int(_themeMode); }
    const PlaybackSettings& playbackSettings() const { return _playbackSettings; }
    // What to tell the user about the stored subtitle-service key: empty, or that it
    // could not be read and must be entered again.
    QString storedKeyProblem() const;

    // The theme chosen in the settings (an AppThemeMode value); others are ignored.
    void changeThemeMode(int mode);
    // A new settings record, used from now on.
    void changeSettings(const PlaybackSettings& settings);

signals:
    void themeModeChanged();
    void playbackSettingsChanged();
    // Storing a change failed; the previous settings file stays.
    void saveFailed();
    void storedKeyProblemChanged();

private:
    void _applyThemeMode();
    void _save();

    SettingsService& _service;
    Theme& _theme;
    PlaybackSettings _playbackSettings;
    AppThemeMode _themeMode;
};
