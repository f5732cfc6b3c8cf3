#pragma once

#include "models/playback_settings.h"

#include <QObject>
#include <QQmlEngine>

class SettingsService;
class Theme;

// The settings record as the views read it: `settings.playbackSettings.volume`.
struct PlaybackSettingsForeign {
    Q_GADGET
    QML_FOREIGN(PlaybackSettings)
    QML_VALUE_TYPE(playbackSettings)
};

// The settings record in use and the theme mode chosen, applied to the theme.
// Every change replaces the record and saves it without waiting.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    // An AppThemeMode value; a new one is saved without waiting.
    Q_PROPERTY(int themeMode READ themeMode WRITE changeThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(PlaybackSettings playbackSettings READ playbackSettings NOTIFY playbackSettingsChanged)
    // Empty, or why the stored subtitle-service key must be entered again.
    Q_PROPERTY(QString storedKeyProblem READ storedKeyProblem NOTIFY storedKeyProblemChanged)

public:
    // Takes the service's current record and applies its theme mode.
    AppSettings(SettingsService& service, Theme& theme, QObject* parent = nullptr);

    int themeMode() const { return int(_themeMode); }
    const PlaybackSettings& playbackSettings() const { return _playbackSettings; }
    // What to tell the user about the stored subtitle-service key: empty, or that it
    // could not be read and must be entered again.
    QString storedKeyProblem() const;

    // The theme chosen in the settings (an AppThemeMode value); others are ignored.
    Q_INVOKABLE void changeThemeMode(int mode);
    // A new settings record, used from now on.
    Q_INVOKABLE void changeSettings(const PlaybackSettings& settings);

signals:
    void themeModeChanged();
    void playbackSettingsChanged();
    void storedKeyProblemChanged();
    // Tells that storing a change failed (the previous settings file stays).
    void showAppSnackBar(const QString& text);

private:
    void _applyThemeMode();
    void _save();

    SettingsService& _service;
    Theme& _theme;
    PlaybackSettings _playbackSettings;
    AppThemeMode _themeMode;
};
