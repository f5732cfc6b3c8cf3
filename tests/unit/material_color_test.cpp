#include "app/material_color.h"

#include <gtest/gtest.h>

using namespace MaterialColor;

namespace {
std::string hex(const QColor& c) {
    return c.name().toUpper().toStdString();
}
} // namespace

// Scheme roles of the Material 3 baseline seed #6750A4 as the reference tonal-palette
// generator gives them (the hand-tuned published baseline differs by a step in places).
// Every role must come out exactly, which pins down the whole HCT round trip.
TEST(MaterialColor, BaselineSchemeFromItsSeed) {
    const Scheme light = Scheme::light(0xFF6750A4);
    const std::pair<QColor, const char*> lightRoles[] = {
        {light.primary, "#6750A4"},
        {light.onPrimary, "#FFFFFF"},
        {light.primaryContainer, "#E9DDFF"},
        {light.onPrimaryContainer, "#22005D"},
        {light.secondary, "#625B71"},
        {light.secondaryContainer, "#E8DEF8"},
        {light.tertiary, "#7E5260"},
        {light.tertiaryContainer, "#FFD9E3"},
        {light.error, "#BA1A1A"},
        {light.errorContainer, "#FFDAD6"},
        {light.surface, "#FFFBFF"},
        {light.onSurface, "#1C1B1E"},
        {light.surfaceVariant, "#E7E0EB"},
        {light.onSurfaceVariant, "#49454E"},
        {light.outline, "#7A757F"},
        {light.outlineVariant, "#CAC4CF"},
        {light.inverseSurface, "#313033"},
        {light.onInverseSurface, "#F4EFF4"},
        {light.inversePrimary, "#CFBCFF"},
    };
    for (const auto& [colour, expected] : lightRoles)
        EXPECT_EQ(hex(colour), expected);

    const Scheme dark = Scheme::dark(0xFF6750A4);
    const std::pair<QColor, const char*> darkRoles[] = {
        {dark.primary, "#CFBCFF"},          {dark.onPrimary, "#381E72"}, {dark.primaryContainer, "#4F378A"},
        {dark.secondary, "#CBC2DB"},        {dark.tertiary, "#EFB8C8"},  {dark.error, "#FFB4AB"},
        {dark.surface, "#1C1B1E"},          {dark.onSurface, "#E6E1E6"}, {dark.surfaceVariant, "#49454E"},
        {dark.onSurfaceVariant, "#CAC4CF"}, {dark.outline, "#948F99"},
    };
    for (const auto& [colour, expected] : darkRoles)
        EXPECT_EQ(hex(colour), expected);
}

TEST(MaterialColor, HctRoundTripKeepsColoursAndClampsChroma) {
    for (const QRgb rgb :
         {0xFF1E9FE0u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u, 0xFFFFFFFFu, 0xFF000000u}) {
        const Hct hct = Hct::fromRgb(rgb);
        EXPECT_EQ(Hct::toRgb(hct.hue, hct.chroma, hct.tone), rgb) << std::hex << rgb;
    }
    // A chroma far beyond sRGB still gives a colour of exactly the requested tone.
    const QRgb vivid = Hct::toRgb(200.0, 500.0, 60.0);
    EXPECT_NEAR(Hct::fromRgb(vivid).tone, 60.0, 0.5);
    EXPECT_NEAR(Hct::fromRgb(vivid).hue, 200.0, 2.0);
}
