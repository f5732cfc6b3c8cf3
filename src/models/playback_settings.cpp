/*
 * Converts the settings record to and from JSON and makes changed copies of it. fromJson starts
 * from a default record and calls, for each key, the read overload that fits the field's type;
 * toJson writes the same keys, and copyWith lays the filled fields of a change set over a copy. A
 * value of the wrong kind throws out of fromJson, so a half-read record is not returned.
 */
#include "models/playback_settings.h"

#include <array>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The modes that reading tries by their text; one missing here would be written but read back as
// system.
constexpr std::array kThemeModes{AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark};

const char* themeModeName(AppThemeMode mode) {
    switch (mode) {
    case AppThemeMode::light:
        return "light";
    case AppThemeMode::dark:
        return "dark";
    case AppThemeMode::system:
        break;
    }
    return "system";
}

std::string themeModeText(AppThemeMode mode) {
    return std::string("AppThemeMode.") + themeModeName(mode);
}

// The value under `key`, or nullptr when the key is absent or holds null.
const ordered_json* valueOf(const ordered_json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    // Points into the caller's JSON, so it is good only while that value lives unchanged.
    return &*it;
}

[[noreturn]] void wrongKind(const char* key, const char* expected) {
    throw SettingsFormatError(std::string("\"") + key + "\" is not " + expected);
}

void read(const ordered_json& json, const char* key, bool& field) {
    if (const ordered_json* v = valueOf(json, key)) {
        // Strict: 0, 1 or "true" in place of a boolean throws.
        if (!v->is_boolean())
            wrongKind(key, "a boolean");
        field = v->get<bool>();
    }
}

void read(const ordered_json& json, const char* key, double& field) {
    if (const ordered_json* v = valueOf(json, key)) {
        // True for whole numbers as well, so 75 is read as 75.0.
        if (!v->is_number())
            wrongKind(key, "a number");
        field = v->get<double>();
    }
}

void read(const ordered_json& json, const char* key, std::optional<double>& field) {
    // Tested first so that an absent key or null leaves the field as none; without the test it
    // would become 0. The overload for plain numbers then checks the kind.
    if (valueOf(json, key)) {
        double value = 0;
        read(json, key, value);
        field = value;
    }
}

void read(const ordered_json& json, const char* key, std::optional<QString>& field) {
    if (const ordered_json* v = valueOf(json, key)) {
        if (!v->is_string())
            wrongKind(key, "text");
        field = QString::fromStdString(v->get<std::string>());
    }
}

void read(const ordered_json& json, const char* key, AppThemeMode& field) {
    if (const ordered_json* v = valueOf(json, key)) {
        if (!v->is_string())
            wrongKind(key, "text");
        // Set before the search, so a text that matches no mode ends as system. The match is
        // exact: "AppThemeMode.dark" is found, "dark" is not.
        field = AppThemeMode::system;
        for (AppThemeMode mode : kThemeModes) {
            if (v->get<std::string>() == themeModeText(mode))
                field = mode;
        }
    }
}

void read(const ordered_json& json, const char* key, LibrarySort& field) {
    if (const ordered_json* v = valueOf(json, key)) {
        if (!v->is_string())
            wrongKind(key, "text");
        field = LibrarySort::fromText(QString::fromStdString(v->get<std::string>())).value_or(LibrarySort{});
    }
}

// Null for none. Text goes through std::string, because the JSON library has no conversion of its
// own for QString.
template <typename T> ordered_json orNull(const std::optional<T>& value) {
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

template <typename T> void apply(T& field, const std::optional<T>& change) {
    if (change)
        field = *change;
}

// Chosen for fields that are optional themselves; the overload above cannot match them, as its T
// would have to be two types at once. An empty change means "keep", not "clear".
template <typename T> void apply(std::optional<T>& field, const std::optional<T>& change) {
    if (change)
        field = change;
}

} // namespace

QString appThemeModeText(AppThemeMode mode) {
    return QString::fromStdString(themeModeText(mode));
}

PlaybackSettings PlaybackSettings::copyWith(const Changes& c) const {
    PlaybackSettings s = *this;
    apply(s.autoResume, c.autoResume);
    apply(s.rememberVolume, c.rememberVolume);
    apply(s.rememberBrightness, c.rememberBrightness);
    apply(s.defaultSpeed, c.defaultSpeed);
    apply(s.keyboardShortcuts, c.keyboardShortcuts);
    apply(s.showShortcutHints, c.showShortcutHints);
    apply(s.shortcutsIntroSeen, c.shortcutsIntroSeen);
    apply(s.hardwareAcceleration, c.hardwareAcceleration);
    apply(s.volume, c.volume);
    apply(s.brightness, c.brightness);
    apply(s.themeMode, c.themeMode);
    apply(s.pipOffsetX, c.pipOffsetX);
    apply(s.pipOffsetY, c.pipOffsetY);
    apply(s.openSubtitlesApiKey, c.openSubtitlesApiKey);
    apply(s.librarySort, c.librarySort);
    // Carried over here although toJson and fromJson do not handle it; a record that went through
    // JSON alone comes back without its geometry.
    apply(s.windowGeometry, c.windowGeometry);
    return s;
}

ordered_json PlaybackSettings::toJson() const {
    // ordered_json keeps insertion order, so the order of the assignments below is the order of
    // the keys in the output.
    ordered_json json = ordered_json::object();
    json["autoResume"] = autoResume;
    json["rememberVolume"] = rememberVolume;
    json["rememberBrightness"] = rememberBrightness;
    json["defaultSpeed"] = defaultSpeed;
    json["keyboardShortcuts"] = keyboardShortcuts;
    json["showShortcutHints"] = showShortcutHints;
    json["shortcutsIntroSeen"] = shortcutsIntroSeen;
    json["hardwareAcceleration"] = hardwareAcceleration;
    json["volume"] = volume;
    json["brightness"] = brightness;
    json["themeMode"] = themeModeText(themeMode);
    json["pipOffsetX"] = orNull(pipOffsetX);
    json["pipOffsetY"] = orNull(pipOffsetY);
    json["openSubtitlesApiKey"] = orNull(openSubtitlesApiKey);
    json["librarySort"] = librarySort.text().toStdString();
    return json;
}

PlaybackSettings PlaybackSettings::fromJson(const ordered_json& json) {
    // Needed because a lookup by key in an array or a number finds nothing: without this check
    // such a value would pass as a full set of defaults.
    if (!json.is_object())
        throw SettingsFormatError("the settings are not a JSON object");
    PlaybackSettings s;
    read(json, "autoResume", s.autoResume);
    read(json, "rememberVolume", s.rememberVolume);
    read(json, "rememberBrightness", s.rememberBrightness);
    read(json, "defaultSpeed", s.defaultSpeed);
    read(json, "keyboardShortcuts", s.keyboardShortcuts);
    read(json, "showShortcutHints", s.showShortcutHints);
    read(json, "shortcutsIntroSeen", s.shortcutsIntroSeen);
    read(json, "hardwareAcceleration", s.hardwareAcceleration);
    read(json, "volume", s.volume);
    read(json, "brightness", s.brightness);
    read(json, "themeMode", s.themeMode);
    read(json, "pipOffsetX", s.pipOffsetX);
    read(json, "pipOffsetY", s.pipOffsetY);
    read(json, "openSubtitlesApiKey", s.openSubtitlesApiKey);
    read(json, "librarySort", s.librarySort);
    return s;
}
