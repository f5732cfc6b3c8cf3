/*
 * Builds the light and dark colour sets once and keeps the displayed set as a blend of the two.
 * update picks the side from the forced choice or else the desktop preference, and starts an
 * animation when the side changes. Each animation value becomes the new blend, from which lerp
 * recomputes the colours and colorsChanged tells the views.
 */
#include "app/theme.h"

#include "app/material_color.h"
#include "platform/color_scheme_preference.h"

#include <QEasingCurve>
#include <array>

namespace {

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// lerp walks this list, so a colour added to ThemeColors must be added here too; otherwise it
// would be an invalid QColor in every blended result.
constexpr std::array kAllColors = {
    &ThemeColors::primary,
    &ThemeColors::onPrimary,
    &ThemeColors::primaryContainer,
    &ThemeColors::onPrimaryContainer,
    &ThemeColors::secondary,
    &ThemeColors::secondaryContainer,
    &ThemeColors::error,
    &ThemeColors::surface,
    &ThemeColors::onSurface,
    &ThemeColors::surfaceVariant,
    &ThemeColors::onSurfaceVariant,
    &ThemeColors::outline,
    &ThemeColors::outlineVariant,
    &ThemeColors::inverseSurface,
    &ThemeColors::onInverseSurface,
    &ThemeColors::pageBackground,
    &ThemeColors::cardFill,
    &ThemeColors::accent,
    &ThemeColors::accentEnd,
    &ThemeColors::filledButton,
    &ThemeColors::onFilledButton,
    &ThemeColors::sliderActive,
    &ThemeColors::sliderOverlay,
    &ThemeColors::textSecondary,
};

} // namespace

ThemeColors ThemeColors::lerp(const ThemeColors& a, const ThemeColors& b, double t) {
    ThemeColors result;
    for (auto member : kAllColors)
        result.*member = mix(a.*member, b.*member, t);
    return result;
}

// Scheme roles differ between the two themes through the generated scheme, while the accent,
// button and slider colours come out the same in both.
ThemeColors buildTheme(bool dark) {
    using MaterialColor::Scheme;
    const Scheme scheme = dark ? Scheme::dark(Theme::kSeed) : Scheme::light(Theme::kSeed);
    const QColor accent = QColor::fromRgb(Theme::kSeed);
    ThemeColors c;
    // The dark theme keeps the accent itself as its primary colour and a blue-black surface.
    c.primary = dark ? accent : scheme.primary;
    c.onPrimary = scheme.onPrimary;
    c.primaryContainer = scheme.primaryContainer;
    c.onPrimaryContainer = scheme.onPrimaryContainer;
    c.secondary = scheme.secondary;
    c.secondaryContainer = scheme.secondaryContainer;
    c.error = scheme.error;
    c.surface = dark ? QColor(0x12, 0x16, 0x1F) : scheme.surface;
    c.onSurface = scheme.onSurface;
    c.surfaceVariant = scheme.surfaceVariant;
    c.onSurfaceVariant = scheme.onSurfaceVariant;
    c.outline = scheme.outline;
    c.outlineVariant = scheme.outlineVariant;
    c.inverseSurface = scheme.inverseSurface;
    c.onInverseSurface = scheme.onInverseSurface;
    c.pageBackground = dark ? QColor(0x0A, 0x0D, 0x14) : QColor(0xF4, 0xF7, 0xFB);
    c.cardFill = dark ? QColor(0x12, 0x16, 0x1F) : QColor(Qt::white);
    c.accent = accent;
    c.accentEnd = QColor(0x5B, 0xC7, 0xF0);
    c.filledButton = accent;
    c.onFilledButton = QColor(Qt::white);
    c.sliderActive = accent;
    // The accent at 12% opacity: 0.12 * 255 = 30.6, rounded to an alpha of 31.
    c.sliderOverlay = QColor(accent.red(), accent.green(), accent.blue(), qRound(0.12 * 255));
    c.textSecondary = scheme.onSurfaceVariant;
    return c;
}

// _colors copies _light, which works because the header declares _light before _colors and members
// are initialised in declaration order.
Theme::Theme(ColorSchemePreference* systemPreference, QObject* parent)
    : QObject(parent)
    , _preference(systemPreference)
    , _light(buildTheme(false))
    , _darkColors(buildTheme(true))
    , _colors(_light) {
    _animation.setDuration(kTransitionMs);
    _animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _blend = value.toDouble();
        _colors = ThemeColors::lerp(_light, _darkColors, _blend);
        emit colorsChanged();
    });
    if (_preference)
        connect(_preference, &ColorSchemePreference::prefersDarkChanged, this, &Theme::update);
    // _dark starts as false, so this call starts an animation only when the dark theme is wanted.
    update();
    // The first theme is shown as it is; only later changes blend.
    _animation.stop();
    _blend = _dark ? 1.0 : 0.0;
    _colors = _dark ? _darkColors : _light;
}

Theme* Theme::instance() {
    static Theme* theme = [] {
        auto* preference = new ColorSchemePreference();
        auto* t = new Theme(preference);
        // The constructor needs the preference first, so it is created without a parent and handed
        // to the theme afterwards.
        preference->setParent(t);
        return t;
    }();
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    Theme* theme = instance();
    // Without this the QML engine would own the singleton and delete it on its own destruction,
    // leaving instance with a dangling pointer.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::setForcedDark(std::optional<bool> dark) {
    _forced = dark;
    update();
}

void Theme::update() {
    const bool dark = _forced.value_or(_preference && _preference->prefersDark());
    if (dark == _dark)
        return;
    _dark = dark;
    // Sent before the blend moves, so a listener that reads colors here still gets the previous
    // ones.
    emit darkChanged();
    _animation.stop();
    // Starting from the current blend avoids a jump when the theme flips midway: going dark and
    // turned back at 0.4, it runs from 0.4 to 0, again over the full duration.
    _animation.setStartValue(_blend);
    _animation.setEndValue(dark ? 1.0 : 0.0);
    _animation.start();
}
