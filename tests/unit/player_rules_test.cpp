// The player screen's pure rules: the stored subtitle choice, the resolving text,
// the slow-network steps and the engine values of aspect and zoom.
#include "app/playback/playback_prefs_state.h"
#include "app/playback/playback_tuning.h"
#include "app/playback/player_texts.h"
#include "app/playback/slow_network_rule.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

TEST(PlayerRulesTest, DecodeSubIdAcceptsOnlyAStringInAnObject) {
    // An empty string is a stored choice and must stay distinct from no choice. Other keys beside
    // subId are ignored, while null, a number, a missing key, a non-object or broken JSON all read
    // as none, without an error.
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {R"({"subId":"3"})", "3"},
        {R"({"subId":"", "other":1})", ""},
        {R"({"subId":null})", std::nullopt},
        {R"({"subId":3})", std::nullopt},
        {R"({"other":"3"})", std::nullopt},
        {R"(["3"])", std::nullopt},
        {R"("3")", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PlaybackPrefsState::decodeSubId(text), expected) << text.toStdString();
}

TEST(PlayerRulesTest, EncodedSubIdIsCompactJsonThatDecodesBack) {
    EXPECT_EQ(PlaybackPrefsState::encodeSubId(QStringLiteral("3")), QStringLiteral(R"({"subId":"3"})"));
    EXPECT_EQ(PlaybackPrefsState::encodeSubId(std::nullopt), std::nullopt);
    // The quote inside the id has to be escaped when written; pasted in raw it would break the
    // JSON and decode to none.
    EXPECT_EQ(PlaybackPrefsState::decodeSubId(*PlaybackPrefsState::encodeSubId(QStringLiteral("a\"b"))),
              QStringLiteral("a\"b"));
}

TEST(PlayerRulesTest, ResolvingTextChangesFormAtSixAndFifteenSeconds) {
    // Both sides of each limit are tested: 5 is the last second of the first form, 6 and 14 bound
    // the second, and 15 starts the third.
    EXPECT_EQ(PlayerTexts::resolvingText(0), QStringLiteral("Resolving video URL… 0s"));
    EXPECT_EQ(PlayerTexts::resolvingText(5), QStringLiteral("Resolving video URL… 5s"));
    EXPECT_EQ(PlayerTexts::resolvingText(6),
              QStringLiteral("Still resolving (6s) — slow network or long video…"));
    EXPECT_EQ(PlayerTexts::resolvingText(14),
              QStringLiteral("Still resolving (14s) — slow network or long video…"));
    EXPECT_EQ(PlayerTexts::resolvingText(15), QStringLiteral("Still resolving (15s) — almost there…"));
}

TEST(PlayerRulesTest, NextLowerHeightStepsDownToThreeHundredSixty) {
    // A height of 0 or below starts at 720. A height between the steps drops to the next one below
    // it, so 600 gives 480, and from 360 down there is nothing lower.
    const std::vector<std::pair<int, std::optional<int>>> cases{
        {0, 720},   {-1, 720},  {1080, 720},         {720, 480},
        {600, 480}, {480, 360}, {360, std::nullopt}, {240, std::nullopt},
    };
    for (const auto& [height, expected] : cases)
        EXPECT_EQ(SlowNetworkRule::nextLowerHeight(height), expected) << height;
}

TEST(PlayerRulesTest, ThreeBufferingStartsWithinThirtySecondsLowerTheQuality) {
    // The rule is handed each time as an argument, so half a minute passes here without waiting.
    const QDateTime t0(QDate(2024, 5, 1), QTime(12, 0));
    SlowNetworkRule rule;
    EXPECT_FALSE(rule.recordBuffering(t0));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(10)));
    EXPECT_TRUE(rule.recordBuffering(t0.addSecs(30))) << "30 whole seconds old still counts";

    // Forgets the three starts above; the window begins empty again.
    rule.reset();
    EXPECT_FALSE(rule.recordBuffering(t0));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(20)));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(31))) << "the first start has left the window";
    // The starts at 20, 31 and 40 seconds are now the three within the window.
    EXPECT_TRUE(rule.recordBuffering(t0.addSecs(40)));

    // After a step down nothing counts for 25 seconds.
    rule.markDownscale(t0.addSecs(40));
    // The pause runs from 40 to 65, so 41, 50 and 64 are ignored and 65 is the first start to
    // count, making 67 the third. The false at 66 also shows that the starts from before the step
    // are forgotten: the one at 40 would still be within 30 seconds.
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(41)));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(50)));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(64)));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(65)));
    EXPECT_FALSE(rule.recordBuffering(t0.addSecs(66)));
    EXPECT_TRUE(rule.recordBuffering(t0.addSecs(67)));
}

TEST(PlayerRulesTest, AspectAndZoomValuesForTheEngine) {
    EXPECT_EQ(PlaybackTuning::aspectValue("Default"), "-1");
    EXPECT_EQ(PlaybackTuning::aspectValue("16:9"), "16:9");
    EXPECT_EQ(PlaybackTuning::aspectValue("2.39:1"), "2.39:1");
    // A ratio the menu does not offer gives the same value as "Default".
    EXPECT_EQ(PlaybackTuning::aspectValue("3:2"), "-1");
    // Zoom is passed as a base-2 logarithm with four decimals: 1.0 gives 0, doubling gives 1,
    // halving gives -1, and log2(1.5) = 0.58496 rounds to 0.5850.
    EXPECT_EQ(PlaybackTuning::zoomValue(1.0), "0.0000");
    EXPECT_EQ(PlaybackTuning::zoomValue(2.0), "1.0000");
    EXPECT_EQ(PlaybackTuning::zoomValue(1.5), "0.5850");
    EXPECT_EQ(PlaybackTuning::zoomValue(0.5), "-1.0000");
}
