/*
 * Checks that PlaybackSettings survives the way to JSON and back. A settings value is built from
 * the defaults with copyWith, written with toJson and read with fromJson, and whole values are
 * compared with ==. Reading is lenient about what is missing, null or unknown, but a value of the
 * wrong JSON kind makes the whole read throw SettingsFormatError.
 */
#include "models/playback_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

TEST(PlaybackSettingsTest, JsonHasTheFifteenKeysInFieldOrder) {
    const PlaybackSettings settings =
        PlaybackSettings{}.copyWith({.volume = 120.0, .themeMode = AppThemeMode::dark, .pipOffsetX = 12.5});
    // Comparing the dumped text pins the key order and the number form (120.0, not 120) as well as
    // the values. The unset pipOffsetY must appear as null, not be left out.
    EXPECT_EQ(
        settings.toJson().dump(),
        R"({"autoResume":true,"rememberVolume":true,"rememberBrightness":false,"defaultSpeed":1.0,)"
        R"("keyboardShortcuts":true,"showShortcutHints":true,"shortcutsIntroSeen":false,)"
        R"("hardwareAcceleration":true,"volume":120.0,"brightness":0.8,"themeMode":"AppThemeMode.dark",)"
        R"("pipOffsetX":12.5,"pipOffsetY":null,"openSubtitlesApiKey":null,"librarySort":"nameAscending"})");
}

TEST(PlaybackSettingsTest, ReadingFillsDefaultsAndRejectsWrongKinds) {
    const PlaybackSettings defaults;
    // An unknown word of the right kind, such as "dark" without its "AppThemeMode." prefix or the
    // sort "biggest", falls back to the default, while a number in the same place fails the read.
    // Whole numbers are taken for doubles: 3 reads as 3.0.
    const struct {
        const char* json;
        std::optional<PlaybackSettings> expected; // none: the read fails
    } cases[] = {
        {R"({"volume": 120})", defaults.copyWith({.volume = 120.0})},
        {R"({})", defaults},
        {R"({"autoResume": null, "pipOffsetX": null, "openSubtitlesApiKey": null})", defaults},
        {R"({"themeMode": "dark"})", defaults},
        {R"({"themeMode": "AppThemeMode.light"})", defaults.copyWith({.themeMode = AppThemeMode::light})},
        {R"({"pipOffsetX": 3, "pipOffsetY": -4.5, "defaultSpeed": 2})",
         defaults.copyWith({.defaultSpeed = 2.0, .pipOffsetX = 3.0, .pipOffsetY = -4.5})},
        {R"({"openSubtitlesApiKey": "kéy", "unknown": [1, 2]})",
         defaults.copyWith({.openSubtitlesApiKey = "kéy"})},
        {R"({"librarySort": "sizeDescending"})",
         defaults.copyWith({.librarySort = LibrarySort{LibrarySort::Field::size, true}})},
        {R"({"librarySort": "dateModifiedAscending"})",
         defaults.copyWith({.librarySort = LibrarySort{LibrarySort::Field::dateModified, false}})},
        {R"({"librarySort": "biggest"})", defaults},
        {R"({"librarySort": 3})", std::nullopt},
        {R"({"autoResume": "yes"})", std::nullopt},
        {R"({"volume": "80"})", std::nullopt},
        {R"({"themeMode": 2})", std::nullopt},
        {R"({"pipOffsetY": true})", std::nullopt},
        {R"({"openSubtitlesApiKey": 5})", std::nullopt},
        {R"([1, 2])", std::nullopt},
        {R"("text")", std::nullopt},
    };
    for (const auto& c : cases) {
        const ordered_json json = ordered_json::parse(c.json);
        if (c.expected)
            EXPECT_EQ(PlaybackSettings::fromJson(json), *c.expected) << c.json;
        else
            EXPECT_THROW(PlaybackSettings::fromJson(json), SettingsFormatError) << c.json;
    }
}

TEST(PlaybackSettingsTest, CopyWithKeepsWhatIsNotGivenAndRoundTrips) {
    // Two fields differ from the defaults here, so the checks below can tell a copy of base from a
    // copy of fresh defaults.
    const PlaybackSettings base =
        PlaybackSettings{}.copyWith({.pipOffsetX = 1.0, .openSubtitlesApiKey = "k"});
    const PlaybackSettings changed = base.copyWith({.autoResume = false, .brightness = 0.5});
    EXPECT_FALSE(changed.autoResume);
    EXPECT_DOUBLE_EQ(changed.brightness, 0.5);
    EXPECT_EQ(changed.pipOffsetX, 1.0);
    EXPECT_EQ(changed.openSubtitlesApiKey, "k");
    // Neither copyWith call gave a volume, so this is the default carried through both.
    EXPECT_EQ(changed.volume, 75.0);
    EXPECT_EQ(PlaybackSettings::fromJson(changed.toJson()), changed);
    EXPECT_EQ(appThemeModeText(AppThemeMode::system), "AppThemeMode.system");
}
