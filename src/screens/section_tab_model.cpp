/*
 * Serves a fixed compile-time table to views as a flat, read-only list model. A view learns the
 * role names from roleNames and then asks data for each row and role; data finds the row in the
 * table and turns the stored code point or source text into a string. The row number is the
 * position in the table, and nothing changes at run time.
 */
#include "screens/section_tab_model.h"

#include <QCoreApplication>
#include <array>

namespace {

struct Tab {
    char32_t icon;
    char32_t activeIcon;
    const char* label;
};

// Code points of the Material Design Icons 5 font: outlined, then filled.
constexpr std::array<Tab, 7> kTabs{{
    {0xF06A1, 0xF02DC, QT_TRANSLATE_NOOP("ScreenWidgets", "Home")},        // home-outline, home
    {0xF02D5, 0xF02D1, QT_TRANSLATE_NOOP("ScreenWidgets", "Favorites")},   // heart-outline, heart
    {0xF02DA, 0xF02DA, QT_TRANSLATE_NOOP("ScreenWidgets", "History")},     // history
    {0xF0150, 0xF0954, QT_TRANSLATE_NOOP("ScreenWidgets", "Watch Later")}, // clock-outline, clock
    {0xF0411, 0xF0411, QT_TRANSLATE_NOOP("ScreenWidgets", "Playlists")},   // playlist-play
    {0xF08BB, 0xF0493, QT_TRANSLATE_NOOP("ScreenWidgets", "Settings")},    // cog-outline, cog
    {0xF040D, 0xF040C, QT_TRANSLATE_NOOP("ScreenWidgets", "Player")},      // play-circle-outline, play-circle
}};

// The icons lie above U+FFFF, so 0xF06A1 becomes a surrogate pair, a QString of size 2 that no
// single QChar could hold.
QString glyph(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

int SectionTabModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(kTabs.size());
}

QVariant SectionTabModel::data(const QModelIndex& index, int role) const {
    // Stops foreign, out-of-range and child indexes here, so the row below is always within the
    // table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tab& tab = kTabs.at(std::size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        // Translated at each read; the context must stay the one the table's labels are marked
        // with, or the lookup finds no translation.
        return QCoreApplication::translate("ScreenWidgets", tab.label);
    case IconRole:
        return glyph(tab.icon);
    case ActiveIconRole:
        return glyph(tab.activeIcon);
    default:
        return {};
    }
}

QHash<int, QByteArray> SectionTabModel::roleNames() const {
    return {{LabelRole, "label"}, {IconRole, "icon"}, {ActiveIconRole, "activeIcon"}};
}
