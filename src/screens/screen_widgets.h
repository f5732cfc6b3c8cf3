#pragma once

#include "models/video_source_type.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// A source badge's text and its Material Icons ligature name.
struct SourceBadgeInfo {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    QML_VALUE_TYPE(sourceBadgeInfo)

public:
    QString label, icon;
};

// The fixed content of the shared frame and widgets: the seven section tabs, the
// source badges and the keyboard-shortcut guide. Badge icons are ligature names of the
// Material Icons font. Tab icons are glyphs of the Material Design Icons font, which
// has the outlined pictures the unselected tabs show; history and playlist-play are
// line drawings in every style, so one glyph serves both states.
class ScreenWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{label, icon, activeIcon}] in section order; the icons are glyphs of navIconFontFamily.
    Q_PROPERTY(QVariantList navItems READ navItems CONSTANT)
    Q_PROPERTY(QString navIconFontFamily READ navIconFontFamily CONSTANT)
    // [{keys, action}] in display order.
    Q_PROPERTY(QVariantList keyboardShortcuts READ keyboardShortcuts CONSTANT)

public:
    struct NavItem {
        char32_t icon;
        char32_t activeIcon;
        const char* label;
    };
    static const std::array<NavItem, 7> kNavItems;
    // The icon font of the tabs; Debian ships it beside a Python library, outside the
    // folders fontconfig reads, so the program loads it itself.
    static constexpr const char* kNavIconFontFile =
        "/usr/share/python-qtawesome/fonts/materialdesignicons5-webfont.ttf";

    static QVariantList navItems();
    // Loads the tab icon font on first use; empty when it could not be loaded.
    static QString navIconFontFamily();
    static QVariantList keyboardShortcuts();
    // The badge of a source type given by its enum value; local for unknown values.
    Q_INVOKABLE static SourceBadgeInfo sourceBadge(int sourceType);
    static QString sourceBadgeLabel(VideoSourceType type);
    static QString sourceBadgeIcon(VideoSourceType type);
};
