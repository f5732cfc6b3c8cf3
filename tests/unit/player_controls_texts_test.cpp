// The player's control texts, the subtitle search text and the key table.
#include "app/playback/playback_session.h"
#include "app/playback/player_actions.h"
#include "app/playback/player_texts.h"
#include "screens/player/player_options.h"
#include "screens/player/subtitle_controls.h"
#include "screens/screen_widgets.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Trailing zeros are dropped, so 1.0 reads "1x" and 1.25 keeps both decimals.
TEST(PlayerControlTexts, NumberLabels) {
    const std::pair<double, const char*> zooms[] = {{1.0, "1x"}, {1.25, "1.25x"}, {0.5, "0.5x"},
                                                    {2.0, "2x"}, {0.75, "0.75x"}, {3.0, "3x"}};
    for (const auto& [value, label] : zooms)
        EXPECT_EQ(PlayerOptions::zoomLabel(value), label) << value;
    // The menu has its own word for normal speed, while the key note for the same value says
    // "Speed 1x".
    EXPECT_EQ(PlayerOptions::speedLabelMenu(1.0), "Normal");
    EXPECT_EQ(PlayerOptions::speedLabelMenu(1.75), "1.75x");

    // Milliseconds become seconds with one decimal: -1500 / 1000 gives "-1.5s". A positive offset
    // carries a plus sign, and zero has no sign.
    const std::pair<int, const char*> offsets[] = {
        {500, "+0.5s"}, {0, "0.0s"}, {-1500, "-1.5s"}, {1000, "+1.0s"}};
    for (const auto& [ms, label] : offsets)
        EXPECT_EQ(PlayerOptions::offsetLabel(ms), label) << ms;
}

TEST(PlayerControlTexts, TrackLabels) {
    // The id is looked at first: "auto" wins even with a title and a language given. After that
    // the title and language are joined, or whichever one exists stands alone, and with neither
    // the id itself makes the label, as in "Track 5".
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
    // 3725 s is 1 h, 2 min and 5 s. Minutes get a leading zero once there is an hour in front of
    // them, and a known duration wins over the stored text "x".
    EXPECT_EQ(PlayerOptions::durationLabel(3725, "x"), "1:02:05");
    // The fraction is cut off, not rounded: 65.9 s shows as 65 s, which is 1:05.
    EXPECT_EQ(PlayerOptions::durationLabel(65.9, {}), "1:05");
    EXPECT_EQ(PlayerOptions::durationLabel(0, "12:34"), "12:34") << "the stored text while unknown";
    // With neither a duration nor a stored text, a placeholder is shown.
    EXPECT_EQ(PlayerOptions::durationLabel(0, {}), "--:--");
    EXPECT_EQ(PlayerOptions::durationLabel(0.002, {}), "0:00") << "a millisecond is a known duration";
}

TEST(PlayerControlTexts, HintsAndSpeedTooltip) {
    // The last argument decides whether the key is named, so switching hints off leaves the bare
    // label.
    EXPECT_EQ(PlayerOptions::hint("Play", "Space", true), "Play (Space)");
    EXPECT_EQ(PlayerOptions::hint("Play", "Space", false), "Play");
    EXPECT_EQ(PlayerControlTexts::speedTooltip(true), "Playback speed  (use < and > keys)");
    EXPECT_EQ(PlayerControlTexts::speedTooltip(false), "Playback speed");
    // The menu entry "Default" reads "Auto" on the chip; a real ratio is shown unchanged.
    EXPECT_EQ(PlayerControlTexts::aspectChipLabel("Default"), "Auto");
    EXPECT_EQ(PlayerControlTexts::aspectChipLabel("2.35:1"), "2.35:1");
}

TEST(PlayerControlTexts, MenusInOrder) {
    PlayerControlTexts texts;
    // Each tester is a temporary: it runs its checks on the filled menu while being constructed
    // and is then gone. In Fatal mode a broken model contract ends the test program instead of
    // failing one expectation.
    for (LabelledValueModel* menu : {texts.speeds(), texts.qualities(), texts.aspects(), texts.zooms()})
        QAbstractItemModelTester(menu, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(texts.speeds()->labels(),
              QStringList({"0.25x", "0.5x", "0.75x", "Normal", "1.25x", "1.5x", "1.75x", "2x"}));
    EXPECT_EQ(texts.qualities()->labels(), QStringList({"Auto", "1080p", "720p", "480p", "360p", "240p"}));
    EXPECT_EQ(texts.aspects()->labels(),
              QStringList({"Default", "16:9", "4:3", "1:1", "16:10", "2.35:1", "2.39:1", "5:4"}));
    // A choice sets the value of its row: a number, or the aspect's own label.
    const LabelledValueModel& qualities = *texts.qualities();
    // Row 2 is "720p", and its value is the number 720, not the label text.
    EXPECT_EQ(qualities.data(qualities.index(2), LabelledValueModel::ValueRole), QVariant(720));
    EXPECT_EQ(texts.aspects()->data(texts.aspects()->index(5), LabelledValueModel::ValueRole),
              QVariant("2.35:1"));
}

TEST(PlayerControlTexts, KeyNotes) {
    // A whole percentage is shown, so the half in 102.5 rounds up to 103. Values above 100 are not
    // capped in the note.
    EXPECT_EQ(PlayerTexts::volumeNote(80), "Volume 80%");
    EXPECT_EQ(PlayerTexts::volumeNote(102.5), "Volume 103%");
    EXPECT_EQ(PlayerTexts::speedNote(1.25), "Speed 1.25x");
    EXPECT_EQ(PlayerTexts::speedNote(1.0), "Speed 1x");
    EXPECT_EQ(PlayerTexts::seekNote(10), "+10 s");
    EXPECT_EQ(PlayerTexts::seekNote(-30), "\u221230 s");
}

TEST(SubtitleQuery, CleansFileLikeTitles) {
    // Dots, underscores, dashes, plus signs and brackets turn into spaces, and runs of spaces
    // shrink to one. Episode tags, resolutions, sources and codecs are dropped in either letter
    // case, but a year stays because it helps the search: "Film (2010) [BluRay] 720P HEVC" becomes
    // "Film 2010".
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

// The action table: every key, the places it holds in, repeats and modifiers.
TEST(PlayerActionTable, EveryKeyOfTheTable) {
    using A = PlayerActions::Action;
    using P = PlayerActions::Place;
    // Each row is one key press and the action it must give. Speed keys are listed in two forms,
    // since a press may be reported as Key_Greater or as Key_Period with Shift; a bare period or
    // comma does nothing. Ctrl turns the left and right arrows from seeking into moving through
    // the queue, and on Space, F, Up or S it leaves no action at all.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Left empty in the Shift+Period and Shift+Comma rows, so the key and modifier must be
        // enough without the typed character.
        const char* text;
        // None means the press is not taken as a player action.
        std::optional<A> action;
        // Rows that name no place or repeat describe a first press on the player screen.
        P place = P::Player;
        bool repeat = false;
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
        {Qt::Key_Up, Qt::NoModifier, "", A::VolumeUp},
        {Qt::Key_Down, Qt::NoModifier, "", A::VolumeDown},
        {Qt::Key_F, Qt::NoModifier, "f", A::ToggleFullscreen},
        {Qt::Key_F, Qt::ShiftModifier, "F", A::ToggleFullscreen},
        {Qt::Key_M, Qt::NoModifier, "m", A::ToggleMute},
        {Qt::Key_Escape, Qt::NoModifier, "", A::ExitFullscreen},
        {Qt::Key_Left, Qt::ControlModifier, "", A::Previous},
        {Qt::Key_Right, Qt::ControlModifier, "", A::Next},
        {Qt::Key_Space, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_F, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_Up, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
        {Qt::Key_Return, Qt::NoModifier, "\r", std::nullopt},
        {Qt::Key_L, Qt::NoModifier, "l", A::CycleLoop},
        {Qt::Key_R, Qt::NoModifier, "r", A::ToggleShuffle},
        {Qt::Key_PageUp, Qt::NoModifier, "", A::PreviousChapter},
        {Qt::Key_PageDown, Qt::NoModifier, "", A::NextChapter},
        {Qt::Key_S, Qt::NoModifier, "s", A::Screenshot},
        {Qt::Key_S, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_PageDown, Qt::NoModifier, "", A::NextChapter, P::Player, true},
        {Qt::Key_S, Qt::NoModifier, "s", std::nullopt, P::Player, true},
        {Qt::Key_L, Qt::NoModifier, "l", std::nullopt, P::Player, true},
        {Qt::Key_PageDown, Qt::NoModifier, "", std::nullopt, P::FloatingView},
        {Qt::Key_S, Qt::NoModifier, "s", std::nullopt, P::Sections},
        // Held keys: steps repeat, toggles do not.
        {Qt::Key_Right, Qt::NoModifier, "", A::SeekForward, P::Player, true},
        {Qt::Key_Up, Qt::NoModifier, "", A::VolumeUp, P::Player, true},
        {Qt::Key_Greater, Qt::ShiftModifier, ">", A::SpeedUp, P::Player, true},
        {Qt::Key_Right, Qt::ControlModifier, "", A::Next, P::Player, true},
        {Qt::Key_Space, Qt::NoModifier, " ", std::nullopt, P::Player, true},
        {Qt::Key_F, Qt::NoModifier, "f", std::nullopt, P::Player, true},
        // Elsewhere: the floating view seeks and changes the volume; every section
        // moves through the queue; the window view has media keys only.
        {Qt::Key_Right, Qt::NoModifier, "", A::SeekForward, P::FloatingView},
        {Qt::Key_Down, Qt::NoModifier, "", A::VolumeDown, P::FloatingView},
        {Qt::Key_Space, Qt::NoModifier, " ", std::nullopt, P::FloatingView},
        {Qt::Key_Right, Qt::ControlModifier, "", A::Next, P::FloatingView},
        {Qt::Key_Right, Qt::NoModifier, "", std::nullopt, P::Sections},
        {Qt::Key_Left, Qt::ControlModifier, "", A::Previous, P::Sections},
        {Qt::Key_Right, Qt::ControlModifier, "", std::nullopt, P::WindowView},
        {Qt::Key_MediaNext, Qt::NoModifier, "", A::NextOrForward, P::WindowView},
        {Qt::Key_VolumeUp, Qt::NoModifier, "", A::VolumeUp, P::Sections},
    };
    // The failure message prints the key code in hex, the way Qt lists its key values.
    for (const auto& c : cases)
        EXPECT_EQ(PlayerActions::actionFor(c.key, c.modifiers, QString::fromUtf8(c.text), c.place, c.repeat),
                  c.action)
            << "key " << std::hex << c.key << " text " << c.text << " place " << c.place << " repeat "
            << c.repeat;
}

TEST(PlayerActionTable, TheShortcutGuideIsTheSameTable) {
    ScreenWidgets widgets;
    // The guide is read through its model, as a view would read it, so the test covers the text a
    // user sees rather than the table behind it.
    const LabelledValueModel& guide = *widgets.keyboardShortcuts();
    const QStringList expected{"Space: Play / Pause",     "← / →: Seek backward / forward 10s",
                               "↑ / ↓: Volume +5% / -5%", "Ctrl+← / →: Previous / Next video",
                               "F: Fullscreen",           "M: Mute / Unmute",
                               "< / >: Speed down / up",  "Esc: Exit fullscreen"};
    // Label and value are joined into one string per row, for example "Space: Play / Pause".
    // Comparing whole lists also fixes the order and the number of rows.
    QStringList shown;
    for (int row = 0; row < guide.rowCount(); ++row)
        shown << guide.data(guide.index(row), LabelledValueModel::LabelRole).toString() + ": " +
                     guide.data(guide.index(row), LabelledValueModel::ValueRole).toString();
    EXPECT_EQ(shown, expected);
    // Every key action but the media keys' is explained by a row of the guide, or,
    // beyond its eight, names its key in its control's tooltip.
    for (const auto& row : PlayerActions::rows()) {
        // One guide row can hold several bindings, such as both directions of a step, so the rule
        // is checked per binding.
        for (const auto& binding : row.bindings) {
            const bool media = PlayerActions::mediaKeyAction(binding.key).has_value();
            const bool named = !PlayerActions::keyName(binding.action).isEmpty();
            // Reads as: a media key's row must have no guide text, and a row of any other key must
            // have guide text or an action with a key name. A new key binding with neither fails
            // here.
            EXPECT_TRUE(media ? row.keys == nullptr : row.keys != nullptr || named) << int(binding.action);
        }
    }
    // Next has a row in the guide and a key name too, so the two ways of explaining a key do not
    // exclude each other.
    const std::pair<PlayerActions::Action, QString> names[] = {
        {PlayerActions::Action::CycleLoop, "L"},          {PlayerActions::Action::ToggleShuffle, "R"},
        {PlayerActions::Action::PreviousChapter, "PgUp"}, {PlayerActions::Action::NextChapter, "PgDown"},
        {PlayerActions::Action::Screenshot, "S"},         {PlayerActions::Action::Next, "Ctrl+Right"},
    };
    for (const auto& [action, name] : names)
        EXPECT_EQ(PlayerActions::keyName(action), name) << int(action);
}

TEST(ChapterSteps, NextIsTheFollowingStartAndBackRestartsTheChapterFirst) {
    // Chapters start at 0, 4 and 8, and the targets below are indexes into this list, not
    // positions.
    const QList<MediaChapter> chapters{{0, "Opening"}, {4, "Middle"}, {8, "Ending"}};
    const QList<MediaChapter> lateStart{{5, "Only"}};
    const QList<MediaChapter> none;
    const struct {
        const char* name;
        // A reference, so the lists above must be declared before the table and outlive it.
        const QList<MediaChapter>& chapters;
        double position;
        int direction;
        // -1 means there is no chapter to step to.
        int target;
    } cases[] = {
        {"next from the first", chapters, 1, +1, 1},
        {"next just short of a start counts it reached", chapters, 3.7, +1, 2},
        {"no next after the last start", chapters, 9, +1, -1},
        {"back far into a chapter restarts it", chapters, 6.5, -1, 1},
        {"back right after a start goes to the one before", chapters, 4.3, -1, 0},
        {"back at the very start has nowhere to go", chapters, 0.5, -1, -1},
        {"before the first chapter, next is it", lateStart, 1, +1, 0},
        {"before the first chapter, nothing behind", lateStart, 1, -1, -1},
        {"a file without chapters", none, 3, +1, -1},
    };
    // Nearness to a start matters in both directions. Going forward from 3.7, the start at 4 is
    // only 0.3 away and counts as reached, so the step goes to index 2. Going back from 6.5,
    // chapter 1 is 2.5 old and restarts; from 4.3 it is just 0.3 old, so the step goes to index 0.
    // At 0.5 the first chapter has barely begun and nothing lies before it, hence -1.
    for (const auto& c : cases)
        EXPECT_EQ(PlaybackSession::chapterStep(c.chapters, c.position, c.direction), c.target) << c.name;
}

} // namespace
