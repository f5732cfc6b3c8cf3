#pragma once

#include <QColor>
#include <QRgb>

// Material Design 3 colour science: the HCT colour space (CAM16 hue and chroma,
// CIE L* tone), tonal palettes and the light and dark colour schemes generated
// from one seed colour.
namespace MaterialColor {

struct Hct {
    double hue = 0.0;    // 0 ≤ hue < 360
    double chroma = 0.0; // ≥ 0, bounded by what sRGB can show at the tone
    double tone = 0.0;   // CIE L*, 0–100

    static Hct fromRgb(QRgb rgb);
    // The sRGB colour closest to the given hue and chroma at exactly the given tone
    // (chroma is reduced when sRGB cannot reach it).
    static QRgb toRgb(double hue, double chroma, double tone);
};

// All tones of one hue and chroma.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma)
        : _hue(hue)
        , _chroma(chroma) {}
    QRgb tone(int tone) const { return Hct::toRgb(_hue, _chroma, tone); }

private:
    double _hue;
    double _chroma;
};

// The five key palettes and the error palette of a seed colour.
struct CorePalette {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    static CorePalette of(QRgb seed);
};

struct Scheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground, surface, onSurface;
    QColor surfaceVariant, onSurfaceVariant, outline, outlineVariant;
    QColor shadow, scrim, inverseSurface, onInverseSurface, inversePrimary;

    static Scheme light(QRgb seed);
    static Scheme dark(QRgb seed);
};

} // namespace MaterialColor
