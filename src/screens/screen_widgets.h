#pragma once

#include "models/video_source_type.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The fixed content of the shared frame and widgets: the seven section tabs, the
// source badges and the keyboard-shortcut guide. Icons are ligature names of the
// installed Material Icons font, which has only the filled style: where it lacks an
// outlined picture the same glyph serves both states and the tab's colour tells them
// apart.
class ScreenWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{label, icon, activeIcon}] in section order.
    Q_PROPERTY(QVariantList navItems READ navItems CONSTANT)
    // [{keys, action}] in display order.
    Q_PROPERTY(QVariantList keyboardShortcuts READ keyboardShortcuts CONSTANT)

public:
    struct NavItem {
        const char* icon;
        const char* activeIcon;
        const char* label;
    };
    static const std::array<NavItem, 7> kNavItems;

    static QVariantList navItems();
    static QVariantList keyboardShortcuts();
    // {label, icon} of a source type given by its enum value; local for unknown values.
    Q_INVOKABLE static QVariantMap sourceBadge(int sourceType);
    static QString sourceBadgeLabel(VideoSourceType type);
    static QString sourceBadgeIcon(VideoSourceType type);
};
