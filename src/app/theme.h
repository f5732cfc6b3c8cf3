#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>
#include <optional>

class ColorSchemePreference;

// The colours of one theme. Scheme roles come from the Material 3 tonal palettes of
// the accent; the program's own fixed colours (page, card, accent gradient) follow.
struct ThemeColors {
    Q_GADGET
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentEnd MEMBER accentEnd)
    Q_PROPERTY(QColor filledButton MEMBER filledButton)
    Q_PROPERTY(QColor onFilledButton MEMBER onFilledButton)
    Q_PROPERTY(QColor sliderActive MEMBER sliderActive)
    Q_PROPERTY(QColor sliderOverlay MEMBER sliderOverlay)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary)
    QML_VALUE_TYPE(themeColors)

public:
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, secondary, secondaryContainer, error;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant, outline, outlineVariant;
    QColor inverseSurface, onInverseSurface;
    QColor pageBackground, cardFill, accent, accentEnd;
    QColor filledButton, onFilledButton, sliderActive, sliderOverlay, textSecondary;

    // Channel-wise blend: t = 0 gives a, t = 1 gives b.
    static ThemeColors lerp(const ThemeColors& a, const ThemeColors& b, double t);
    bool operator==(const ThemeColors&) const = default;
};

// The type scale: font pixel sizes by role, from tag text up to page titles. Weights
// come from ThemeWeight.
struct ThemeType {
    Q_GADGET
    Q_PROPERTY(int badge MEMBER badge CONSTANT)
    Q_PROPERTY(int caption MEMBER caption CONSTANT)
    Q_PROPERTY(int label MEMBER label CONSTANT)
    Q_PROPERTY(int bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(int body MEMBER body CONSTANT)
    Q_PROPERTY(int titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(int title MEMBER title CONSTANT)
    Q_PROPERTY(int headline MEMBER headline CONSTANT)
    Q_PROPERTY(int headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(int display MEMBER display CONSTANT)
    Q_PROPERTY(int displayLarge MEMBER displayLarge CONSTANT)
    QML_VALUE_TYPE(themeType)

public:
    int badge = 10;         // tags and badges over thumbnails
    int caption = 11;       // secondary lines under small text
    int label = 12;         // metadata, hints, chips
    int bodySmall = 13;     // most secondary text, menu entries
    int body = 14;          // body text, buttons
    int titleSmall = 16;    // card and panel titles
    int title = 18;         // dialog and section titles
    int headline = 20;      // screen section headings
    int headlineLarge = 22; // the title of what plays or is open
    int display = 28;       // page titles
    int displayLarge = 34;  // the home greeting
};

// Font weights by role, so that a face whose semi-bold reads too heavy is tuned in
// one place.
struct ThemeWeight {
    Q_GADGET
    Q_PROPERTY(int regular MEMBER regular CONSTANT)
    Q_PROPERTY(int medium MEMBER medium CONSTANT)
    Q_PROPERTY(int emphasis MEMBER emphasis CONSTANT)
    Q_PROPERTY(int strong MEMBER strong CONSTANT)
    QML_VALUE_TYPE(themeWeight)

public:
    int regular = QFont::Normal;
    int medium = QFont::Medium;
    int emphasis = QFont::DemiBold; // labels that stand out, selected entries
    int strong = QFont::Bold;       // titles
};

// The spacing scale in logical pixels, for gaps, margins and paddings; steps of 2
// below 16, then 20, 24 and 32.
struct ThemeSpacing {
    Q_GADGET
    Q_PROPERTY(int xxxs MEMBER xxxs CONSTANT)
    Q_PROPERTY(int xxs MEMBER xxs CONSTANT)
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    Q_PROPERTY(int s MEMBER s CONSTANT)
    Q_PROPERTY(int sm MEMBER sm CONSTANT)
    Q_PROPERTY(int m MEMBER m CONSTANT)
    Q_PROPERTY(int ml MEMBER ml CONSTANT)
    Q_PROPERTY(int l MEMBER l CONSTANT)
    Q_PROPERTY(int xl MEMBER xl CONSTANT)
    Q_PROPERTY(int xxl MEMBER xxl CONSTANT)
    Q_PROPERTY(int xxxl MEMBER xxxl CONSTANT)
    QML_VALUE_TYPE(themeSpacing)

public:
    int xxxs = 2, xxs = 4, xs = 6, s = 8, sm = 10, m = 12, ml = 14, l = 16, xl = 20, xxl = 24, xxxl = 32;
};

// Corner radii. Pills and circles use half their height instead.
struct ThemeRadius {
    Q_GADGET
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    Q_PROPERTY(int s MEMBER s CONSTANT)
    Q_PROPERTY(int sm MEMBER sm CONSTANT)
    Q_PROPERTY(int m MEMBER m CONSTANT)
    Q_PROPERTY(int ml MEMBER ml CONSTANT)
    Q_PROPERTY(int l MEMBER l CONSTANT)
    Q_PROPERTY(int card MEMBER card CONSTANT)
    QML_VALUE_TYPE(themeRadius)

public:
    int xs = 2, s = 4, sm = 6, m = 8, ml = 10, l = 12;
    int card = 16; // cards and dialog panels
};

// Icon sizes in logical pixels, from icons in badges to those beside titles. Larger
// pictures (empty states, placeholders) keep their own sizes.
struct ThemeIconSize {
    Q_GADGET
    Q_PROPERTY(int xxs MEMBER xxs CONSTANT)
    Q_PROPERTY(int xs MEMBER xs CONSTANT)
    Q_PROPERTY(int s MEMBER s CONSTANT)
    Q_PROPERTY(int m MEMBER m CONSTANT)
    Q_PROPERTY(int ml MEMBER ml CONSTANT)
    Q_PROPERTY(int l MEMBER l CONSTANT)
    Q_PROPERTY(int xl MEMBER xl CONSTANT)
    Q_PROPERTY(int xxl MEMBER xxl CONSTANT)
    Q_PROPERTY(int xxxl MEMBER xxxl CONSTANT)
    QML_VALUE_TYPE(themeIconSize)

public:
    int xxs = 12, xs = 14, s = 16, m = 18, ml = 20, l = 22, xl = 24, xxl = 28, xxxl = 32;
};

// The light or dark theme of the program, from the seed colour #1E9FE0.
ThemeColors buildTheme(bool dark);

// The theme in use, for every view. The root decides between light, dark and
// following the desktop; a change blends all colours over 200 ms.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(ThemeType type READ type CONSTANT)
    Q_PROPERTY(ThemeWeight weight READ weight CONSTANT)
    Q_PROPERTY(ThemeSpacing spacing READ spacing CONSTANT)
    Q_PROPERTY(ThemeRadius radius READ radius CONSTANT)
    Q_PROPERTY(ThemeIconSize iconSize READ iconSize CONSTANT)

public:
    static constexpr int kTransitionMs = 200;
    static constexpr QRgb kSeed = 0xFF1E9FE0;

    // Follows the desktop preference through `systemPreference` (may be null: light).
    explicit Theme(ColorSchemePreference* systemPreference, QObject* parent = nullptr);

    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    const ThemeColors& colors() const { return _colors; }
    bool dark() const { return _dark; }
    QString fontFamily() const { return QStringLiteral("Inter"); }
    QString iconFontFamily() const { return QStringLiteral("Material Icons"); }
    ThemeType type() const { return {}; }
    ThemeWeight weight() const { return {}; }
    ThemeSpacing spacing() const { return {}; }
    ThemeRadius radius() const { return {}; }
    ThemeIconSize iconSize() const { return {}; }

    // none follows the desktop; true/false force the dark/light theme.
    void setForcedDark(std::optional<bool> dark);
    bool transitionRunning() const { return _animation.state() == QAbstractAnimation::Running; }

signals:
    void colorsChanged();
    void darkChanged();

private:
    void update();

    ColorSchemePreference* _preference;
    std::optional<bool> _forced;
    bool _dark = false;
    double _blend = 0.0; // 0 = light, 1 = dark
    ThemeColors _light;
    ThemeColors _darkColors;
    ThemeColors _colors;
    QVariantAnimation _animation;
};
