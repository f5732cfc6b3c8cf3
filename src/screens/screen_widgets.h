#pragma once

#include "models/video_source_type.h"
#include "screens/labelled_value_model.h"
#include "screens/section_tab_model.h"

#include <QObject>
#include <QQmlEngine>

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
// Material Icons font.
class ScreenWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The tabs in section order; their icons are glyphs of navIconFontFamily.
    Q_PROPERTY(SectionTabModel* navItems READ navItems CONSTANT)
    Q_PROPERTY(QString navIconFontFamily READ navIconFontFamily CONSTANT)
    // The guide in display order: each row's keys as its label, what they do as its value.
    Q_PROPERTY(LabelledValueModel* keyboardShortcuts READ keyboardShortcuts CONSTANT)

public:
    // The icon font of the tabs; Debian ships it beside a Python library, outside the
    // folders fontconfig reads, so the program loads it itself.
    static constexpr const char* kNavIconFontFile =
        "/usr/share/python-qtawesome/fonts/materialdesignicons5-webfont.ttf";

    explicit ScreenWidgets(QObject* parent = nullptr);

    SectionTabModel* navItems() { return &_navItems; }
    LabelledValueModel* keyboardShortcuts() { return &_keyboardShortcuts; }
    // Loads the tab icon font on first use; empty when it could not be loaded.
    static QString navIconFontFamily();
    // The badge of a source type given by its enum value; local for unknown values.
    Q_INVOKABLE static SourceBadgeInfo sourceBadge(int sourceType);
    static QString sourceBadgeLabel(VideoSourceType type);
    static QString sourceBadgeIcon(VideoSourceType type);

private:
    SectionTabModel _navItems{this};
    LabelledValueModel _keyboardShortcuts;
};
