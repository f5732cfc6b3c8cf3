#pragma once

#include "models/library_sort.h"
#include "models/window_geometry.h"

#include <QObject>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

enum class AppThemeMode { system, light, dark };

// A settings object whose values have the wrong kinds; the whole read fails.
class SettingsFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's settings. The record is replaced whole on every change; its JSON
// form is the content of the settings file (keys are the field names, in this
// order). The views read its plain fields as properties.
struct PlaybackSettings {
    Q_GADGET
    Q_PROPERTY(bool autoResume MEMBER autoResume)
    Q_PROPERTY(bool rememberVolume MEMBER rememberVolume)
    Q_PROPERTY(bool rememberBrightness MEMBER rememberBrightness)
    Q_PROPERTY(double defaultSpeed MEMBER defaultSpeed)
    Q_PROPERTY(bool keyboardShortcuts MEMBER keyboardShortcuts)
    Q_PROPERTY(bool showShortcutHints MEMBER showShortcutHints)
    Q_PROPERTY(bool shortcutsIntroSeen MEMBER shortcutsIntroSeen)
    Q_PROPERTY(bool hardwareAcceleration MEMBER hardwareAcceleration)
    Q_PROPERTY(double volume MEMBER volume)
    Q_PROPERTY(double brightness MEMBER brightness)

public:
    bool autoResume = true;
    bool rememberVolume = true;
    bool rememberBrightness = false;
    double defaultSpeed = 1.0;
    bool keyboardShortcuts = true;
    bool showShortcutHints = true;
    bool shortcutsIntroSeen = false;
    bool hardwareAcceleration = true;
    double volume = 75.0; // 0–200
    double brightness = 0.8;
    AppThemeMode themeMode = AppThemeMode::system;
    std::optional<double> pipOffsetX{}; // left edge of the floating view
    std::optional<double> pipOffsetY{}; // top edge of the floating view
    // The online subtitles key. Held in memory only: the settings file stores it
    // protected (see SettingsService). Never log it.
    std::optional<QString> openSubtitlesApiKey{};
    // The library grid's order.
    LibrarySort librarySort{};
    // The main window's last place. Not one of the JSON keys below: the settings
    // file keeps it under a key of its own after them.
    std::optional<WindowGeometry> windowGeometry{};

    // The fields copyWith may replace; a field left empty keeps the record's value
    // (so an optional field cannot be reset to none this way).
    struct Changes {
        std::optional<bool> autoResume{};
        std::optional<bool> rememberVolume{};
        std::optional<bool> rememberBrightness{};
        std::optional<double> defaultSpeed{};
        std::optional<bool> keyboardShortcuts{};
        std::optional<bool> showShortcutHints{};
        std::optional<bool> shortcutsIntroSeen{};
        std::optional<bool> hardwareAcceleration{};
        std::optional<double> volume{};
        std::optional<double> brightness{};
        std::optional<AppThemeMode> themeMode{};
        std::optional<double> pipOffsetX{};
        std::optional<double> pipOffsetY{};
        std::optional<QString> openSubtitlesApiKey{};
        std::optional<LibrarySort> librarySort{};
        std::optional<WindowGeometry> windowGeometry{};
    };
    PlaybackSettings copyWith(const Changes& changes) const;

    // The fifteen keys in field order; themeMode as "AppThemeMode.<name>",
    // librarySort as its text, absent optional values as null.
    nlohmann::ordered_json toJson() const;
    // Reads an object: an absent key or null gives the default, a number of either
    // kind becomes a real, an unknown theme or sort text gives the default. A value of the wrong
    // kind (or a JSON value that is not an object) throws SettingsFormatError.
    static PlaybackSettings fromJson(const nlohmann::ordered_json& json);

    bool operator==(const PlaybackSettings&) const = default;
};

// "AppThemeMode." + the member name.
QString appThemeModeText(AppThemeMode mode);
