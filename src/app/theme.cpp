/*
 * Builds the light and dark colour sets once from one seed and shows a blend of the two. A change
 * of the forced mode or of the desktop preference goes through update(), which animates the blend
 * between 0 (light) and 1 (dark); every animation step recomputes the shown colours and announces
 * them. One process-wide instance serves both C++ and QML.
 */
#include "app/theme.h"

#include "app/material_color.h"
#include "platform/color_scheme_preference.h"

#include <QEasingCurve>
#include <array>

namespace {

// Linear per channel, alpha included: a channel going from 0.2 to 0.6 at t = 0.25 becomes 0.3.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// lerp() walks this table, so a colour added to ThemeColors must be added here too, or it comes
// out of every blend as an invalid QColor.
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

ThemeColors buildTheme(bool dark) {
    using MaterialColor::Scheme;
    // Both schemes come from the same seed; only the tones picked for each role differ.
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
    // The accent at 12 % opacity: 0.12 * 255 = 30.6, rounded to an alpha of 31.
    c.sliderOverlay = QColor(accent.red(), accent.green(), accent.blue(), qRound(0.12 * 255));
    c.textSecondary = scheme.onSurfaceVariant;
    return c;
}

Theme::Theme(ColorSchemePreference* systemPreference, QObject* parent)
    : QObject(parent)
    , m_preference(systemPreference)
    , m_light(buildTheme(false))
    , m_darkColors(buildTheme(true))
    , m_colors(m_light) {
    m_animation.setDuration(kTransitionMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    // Each step blends from the two fixed sets, never from the previous result, so rounding does
    // not build up.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_blend = value.toDouble();
        m_colors = ThemeColors::lerp(m_light, m_darkColors, m_blend);
        emit colorsChanged();
    });
    if (m_preference)
        connect(m_preference, &ColorSchemePreference::prefersDarkChanged, this, &Theme::update);
    // Takes over the current preference; when that is dark, this starts a transition, which the
    // lines below cut short.
    update();
    // The first theme is shown as it is; only later changes blend.
    m_animation.stop();
    m_blend = m_dark ? 1.0 : 0.0;
    m_colors = m_dark ? m_darkColors : m_light;
}

Theme* Theme::instance() {
    // The preference must exist before the theme that takes it, so it is made without a parent and
    // handed to the theme afterwards.
    static Theme* theme = [] {
        auto* preference = new ColorSchemePreference();
        auto* t = new Theme(preference);
        preference->setParent(t);
        return t;
    }();
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    Theme* theme = instance();
    // Without this the QML engine would own the singleton and delete it on shutdown, while C++
    // code may still use it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::setForcedDark(std::optional<bool> dark) {
    m_forced = dark;
    update();
}

void Theme::update() {
    // A forced value wins; otherwise the preference decides, and a missing preference means light.
    const bool dark = m_forced.value_or(m_preference && m_preference->prefersDark());
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
    m_animation.stop();
    // Starts from the blend reached so far, so a change in mid-transition does not jump: turned
    // back at 0.4, it runs from 0.4 to 0.
    m_animation.setStartValue(m_blend);
    m_animation.setEndValue(dark ? 1.0 : 0.0);
    m_animation.start();
}
