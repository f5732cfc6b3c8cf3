#pragma once

#include <QColor>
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
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)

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
    int cardRadius() const { return 16; }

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
