// The player's control texts, the subtitle search text and the key table.
#include "app/playback/player_actions.h"
#include "screens/player/player_options.h"
#include "screens/player/subtitle_controls.h"
#include "screens/screen_widgets.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

TEST(PlayerControlTexts, NumberLabels) {
    const std::pair<double, const char*> zooms[] = {{1.0, "1x"}, {1.25, "1.25x"}, {0.5, "0.5x"},
                                                    {2.0, "2x"}, {0.75, "0.75x"}, {3.0, "3x"}};
    for (const auto& [value, label] : zooms)
        EXPECT_EQ(PlayerOptions::zoomLabel(value), label) << value;
    EXPECT_EQ(PlayerOptions::speedLabelMenu(1.0), "Normal");
    EXPECT_EQ(PlayerOptions::speedLabelMenu(1.75), "1.75x");

    const std::pair<int, const char*> offsets[] = {
        {500, "+0.5s"}, {0, "0.0s"}, {-1500, "-1.5s"}, {1000, "+1.0s"}};
    for (const auto& [ms, label] : offsets)
        EXPECT_EQ(PlayerOptions::offsetLabel(ms), label) << ms;
}

TEST(PlayerControlTexts, TrackLabels) {
    const struct {
        const char *id, *title, *language, *label;
    } cases[] = {
        {"auto", "x", "y", "Auto"},
        {"no", "", "", "Off"},
        {"2", "French", "fre", "French · fre"},
        {"3", "", "eng", "eng"},
        {"4", "Commentary", "", "Commentary"},
        {"5", "", "", "Track 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerOptions::trackLabel(c.id, c.title, c.language), QString::fromUtf8(c.label)) << c.id;
}

TEST(PlayerControlTexts, ClockAndDurationLabel) {
    EXPECT_EQ(PlayerOptions::durationLabel(3725, "x"), "1:02:05");
    EXPECT_EQ(PlayerOptions::durationLabel(65.9, {}), "1:05");
    EXPECT_EQ(PlayerOptions::durationLabel(0, "12:34"), "12:34") << "the stored text while unknown";
    EXPECT_EQ(PlayerOptions::durationLabel(0, {}), "--:--");
    EXPECT_EQ(PlayerOptions::durationLabel(0.002, {}), "0:00") << "a millisecond is a known duration";
}

TEST(PlayerControlTexts, HintsAndSpeedTooltip) {
    EXPECT_EQ(PlayerOptions::hint("Play", "Space", true), "Play (Space)");
    EXPECT_EQ(PlayerOptions::hint("Play", "Space", false), "Play");
    EXPECT_EQ(PlayerControlTexts::speedTooltip(true), "Playback speed  (use < and > keys)");
    EXPECT_EQ(PlayerControlTexts::speedTooltip(false), "Playback speed");
    EXPECT_EQ(PlayerControlTexts::aspectChipLabel("Default"), "Auto");
    EXPECT_EQ(PlayerControlTexts::aspectChipLabel("2.35:1"), "2.35:1");
}

TEST(PlayerControlTexts, MenusInOrder) {
    QStringList speeds, qualities, aspects;
    for (const QVariant& entry : PlayerControlTexts::speeds())
        speeds << entry.toMap().value("label").toString();
    for (const QVariant& entry : PlayerControlTexts::qualities())
        qualities << entry.toMap().value("label").toString();
    for (const QVariant& entry : PlayerControlTexts::aspects())
        aspects << entry.toMap().value("label").toString();
    EXPECT_EQ(speeds, QStringList({"0.25x", "0.5x", "0.75x", "Normal", "1.25x", "1.5x", "1.75x", "2x"}));
    EXPECT_EQ(qualities, QStringList({"Auto", "1080p", "720p", "480p", "360p", "240p"}));
    EXPECT_EQ(aspects, QStringList({"Default", "16:9", "4:3", "1:1", "16:10", "2.35:1", "2.39:1", "5:4"}));
}

TEST(SubtitleQuery, CleansFileLikeTitles) {
    const std::pair<const char*, const char*> cases[] = {
        {"movie.name.2019.mkv", "movie name 2019"},
        {"Some.Show.S01E02.1080p.WEB-DL.x265.mkv", "Some Show"},
        {"Film (2010) [BluRay] 720P HEVC", "Film 2010"},
        {"Documentary.Part2", "Documentary Part2"}, // the last part is too long to be an extension
        {".hidden", "hidden"},                      // a leading dot is no extension
        {"a_b-c+d", "a b c d"},
        {"Title  with   spaces", "Title with spaces"},
    };
    for (const auto& [title, query] : cases)
        EXPECT_EQ(SubtitleControls::cleanSubtitleQuery(title), query) << title;
}

// The handler's table: every key of the map, the ones it passes on, and modifiers.
TEST(PlayerKeyMap, EveryKeyOfTheMap) {
    using A = PlayerKeyAction;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        std::optional<A> action;
    } cases[] = {
        {Qt::Key_Greater, Qt::ShiftModifier, ">", A::SpeedUp},
        {Qt::Key_Period, Qt::ShiftModifier, "", A::SpeedUp},
        {Qt::Key_Less, Qt::ShiftModifier, "<", A::SpeedDown},
        {Qt::Key_Comma, Qt::ShiftModifier, "", A::SpeedDown},
        {Qt::Key_Period, Qt::NoModifier, ".", std::nullopt},
        {Qt::Key_Comma, Qt::NoModifier, ",", std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, " ", A::TogglePlay},
        {Qt::Key_Left, Qt::NoModifier, "", A::SeekBackward},
        {Qt::Key_Right, Qt::NoModifier, "", A::SeekForward},
        {Qt::Key_Left, Qt::KeypadModifier, "", A::SeekBackward},
        {Qt::Key_Up, Qt::NoModifier, "", A::VolumeUp},
        {Qt::Key_Down, Qt::NoModifier, "", A::VolumeDown},
        {Qt::Key_F, Qt::NoModifier, "f", A::ToggleFullscreen},
        {Qt::Key_F, Qt::ShiftModifier, "F", A::ToggleFullscreen},
        {Qt::Key_M, Qt::NoModifier, "m", A::ToggleMute},
        {Qt::Key_Escape, Qt::NoModifier, "", A::ExitFullscreen},
        {Qt::Key_Left, Qt::ControlModifier, "", std::nullopt}, // the root's previous
        {Qt::Key_Right, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_Space, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_F, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
        {Qt::Key_Return, Qt::NoModifier, "\r", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerKeyMap::actionFor(c.key, c.modifiers, QString::fromUtf8(c.text)), c.action)
            << "key " << std::hex << c.key << " text " << c.text;
}

TEST(PlayerKeyMap, TheShortcutGuideIsTheSameTable) {
    const QVariantList guide = ScreenWidgets::keyboardShortcuts();
    ASSERT_EQ(guide.size(), qsizetype(PlayerKeyMap::rows().size()));
    EXPECT_EQ(guide.first().toMap().value("keys"), "Space");
    EXPECT_EQ(guide.last().toMap().value("action"), "Exit fullscreen");
    // Every action of the handler is explained by some row.
    for (int action = int(PlayerKeyAction::SpeedUp); action <= int(PlayerKeyAction::Next); ++action) {
        bool listed = false;
        for (const auto& row : PlayerKeyMap::rows())
            for (const auto& binding : row.bindings)
                listed = listed || int(binding.action) == action;
        EXPECT_TRUE(listed) << action;
    }
}

} // namespace
