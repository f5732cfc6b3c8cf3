/*
 * Keeps the settings record in use and passes changes on: a change is stored in memory, announced
 * by signal, then handed to the service to save in the background. The theme mode is also kept on
 * its own and pushed to the theme, at construction and on each accepted changeThemeMode.
 */
#include "app/app_settings.h"

#include "app/log_categories.h"
#include "app/theme.h"
#include "database/settings_service.h"
#include "support/async.h"

// _themeMode is read from _playbackSettings, so that member must stay declared before it.
AppSettings::AppSettings(SettingsService& service, Theme& theme, QObject* parent)
    : QObject(parent)
    , _service(service)
    , _theme(theme)
    , _playbackSettings(service.settings())
    , _themeMode(_playbackSettings.themeMode) {
    connect(&_service, &SettingsService::saveFailed, this, [this] {
        emit showAppSnackBar(tr("Couldn't save the settings — the previous settings are kept."));
    });
    connect(&_service, &SettingsService::storedKeyUnreadableChanged, this,
            &AppSettings::storedKeyProblemChanged);
    _applyThemeMode();
}

void AppSettings::changeThemeMode(int mode) {
    if (mode < int(AppThemeMode::system) || mode > int(AppThemeMode::dark))
        return;
    // Compared before the overwrite. Choosing the current mode again skips themeModeChanged but
    // still announces the record and saves it.
    const bool changes = AppThemeMode(mode) != _themeMode;
    _themeMode = AppThemeMode(mode);
    _playbackSettings = _playbackSettings.copyWith({.themeMode = _themeMode});
    _applyThemeMode();
    if (changes)
        emit themeModeChanged();
    emit playbackSettingsChanged();
    _save();
}

void AppSettings::changeSettings(const PlaybackSettings& settings) {
    _playbackSettings = settings;
    emit playbackSettingsChanged();
    _save();
}

void AppSettings::_applyThemeMode() {
    switch (_themeMode) {
    case AppThemeMode::system:
        // An empty optional forces neither light nor dark.
        _theme.setForcedDark(std::nullopt);
        break;
    case AppThemeMode::light:
        _theme.setForcedDark(false);
        break;
    case AppThemeMode::dark:
        _theme.setForcedDark(true);
        break;
    }
}

void AppSettings::_save() {
    corvanel::detach(_service.saveSettings(_playbackSettings), lcApp,
                     "[VideoPlayerApp] Saving settings failed:");
}

QString AppSettings::storedKeyProblem() const {
    return _service.storedKeyUnreadable() ? SettingsService::storedKeyUnreadableText() : QString();
}
