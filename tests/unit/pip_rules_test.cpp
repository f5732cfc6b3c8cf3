// The picture-in-picture rules that need no player: the floating view's placement
// and drag, the window mode's corner, and the views' time texts.
#include "app/floating_pip_placement.h"
#include "app/window_pip.h"
#include "screens/screen_shared.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The view is 320 by 180 and keeps 24 from each edge, so in 1280 by 800 the default is 1280 - 320
// - 24 = 936 and 800 - 180 - 24 = 596. In 360 by 200 the upper limit for x would be 16, below the
// lower limit of 24; the lower one has to win, so a plain clamp with those bounds won't do.
TEST(FloatingPipPlacement, PlacesAndClampsWithinTheWindow) {
    const struct {
        QSizeF area;
        std::optional<QPointF> offset;
        QPointF expected;
    } cases[] = {
        {{1280, 800}, std::nullopt, {936, 596}}, // bottom-right, 24 in from both edges
        {{500, 400}, QPointF(0, 0), {24, 24}},
        {{500, 400}, QPointF(156, 196), {156, 196}},
        {{500, 400}, QPointF(157, 197), {156, 196}}, // 500 - 320 - 24, 400 - 180 - 24
        {{500, 400}, QPointF(-40, 100), {24, 100}},
        {{360, 200}, QPointF(100, 100), {24, 24}}, // too small: only 24 remains
        {{360, 200}, std::nullopt, {24, 24}},
        {{0, 0}, std::nullopt, {24, 24}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatingPipPlacement::place(c.offset, c.area), c.expected)
            << c.area.width() << "x" << c.area.height();
}

// Follows one placement from restore through drag to the final signal. Position is what is shown,
// offset is what gets stored, and the two may differ until the first drag.
TEST(FloatingPipPlacement, DragsWithinTheEdgesAndHandsTheOffsetOnAtTheEnd) {
    FloatingPipPlacement placement(QPointF(900, 900)); // saved in a larger window
    QSignalSpy moved(&placement, &FloatingPipPlacement::positionChanged);
    QSignalSpy ended(&placement, &FloatingPipPlacement::dragEnded);
    placement.setArea({500, 400});
    EXPECT_EQ(placement.position(), QPointF(156, 196)) << "pulled back inside";
    EXPECT_EQ(placement.offset(), QPointF(900, 900)) << "the stored offset waits for a drag";
    EXPECT_EQ(moved.size(), 1);

    // Each step starts from the clamped result of the one before. The first goes from 156 to 56;
    // counted from the stored 900 it would be 800 and stay stuck at 156. Likewise 56 - 100 stops
    // at 24, and the next +30 gives 54, with no overshoot to work off first.
    const struct {
        QPointF by;
        QPointF expected;
    } drags[] = {
        {{-100, -50}, {56, 146}}, {{-100, -50}, {24, 96}}, {{30, 500}, {54, 196}}, {{1000, 0}, {156, 196}}};
    for (const auto& d : drags) {
        placement.dragBy(d.by.x(), d.by.y());
        EXPECT_EQ(placement.position(), d.expected);
        EXPECT_EQ(placement.offset(), d.expected);
    }
    // Moving must not report an end, so a listener that stores the offset gets one signal per drag
    // instead of one per movement.
    EXPECT_TRUE(ended.isEmpty());
    placement.endDrag();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toPointF(), QPointF(156, 196));

    // With no stored offset and no movement, ending a drag stays silent, and the default corner is
    // not turned into a fixed offset.
    FloatingPipPlacement fresh(std::nullopt);
    QSignalSpy freshEnded(&fresh, &FloatingPipPlacement::dragEnded);
    fresh.endDrag();
    EXPECT_TRUE(freshEnded.isEmpty()) << "nothing to save without an offset";
}

// The corner is counted from the area's own origin, which matters on a second screen: 1920 + 1280
// - 384 = 2816. Unlike the floating view there is no margin. An area smaller than 384 by 216
// shrinks the window to fit.
TEST(WindowPip, TheSmallWindowSitsInTheScreensBottomRightCorner) {
    const struct {
        QRect area;
        QRect expected;
    } cases[] = {
        {{0, 0, 1280, 800}, {896, 584, 384, 216}},
        {{0, 0, 1920, 1050}, {1536, 834, 384, 216}},    // above a bottom panel
        {{1920, 0, 1280, 1024}, {2816, 808, 384, 216}}, // the second screen
        {{0, 0, 300, 200}, {0, 0, 300, 200}},           // a screen smaller than the window
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPip::cornerBounds(c.area), c.expected) << c.area.width() << "x" << c.area.height();
}

// Fractions are cut off, not rounded: 3599.9 stays 59:59 and does not jump to 1:00:00. Minutes get
// a leading zero only behind an hour, so 187 is 3:07 but 3787 is 1:03:07.
TEST(PipTimeText, MinutesUnderAnHourAndHoursFromThere) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},
                 {59, "0:59"},
                 {187, "3:07"},
                 {3599.9, "59:59"},
                 {3600, "1:00:00"},
                 {3787, "1:03:07"},
                 {3 * 3600 + 125, "3:02:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(ScreenShared::formatClock(c.seconds), c.text) << c.seconds;
}
