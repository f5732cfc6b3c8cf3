#include "screens/screen_widgets.h"

#include "app/playback/player_actions.h"
#include "screens/log_categories.h"

#include <QDebug>
#include <QFontDatabase>

// Code points of the Material Design Icons 5 font: outlined, then filled.
const std::array<ScreenWidgets::NavItem, 7> ScreenWidgets::kNavItems = {{
    {0xF06A1, 0xF02DC, QT_TRANSLATE_NOOP("ScreenWidgets", "Home")},        // home-outline, home
    {0xF02D5, 0xF02D1, QT_TRANSLATE_NOOP("ScreenWidgets", "Favorites")},   // heart-outline, heart
    {0xF02DA, 0xF02DA, QT_TRANSLATE_NOOP("ScreenWidgets", "History")},     // history
    {0xF0150, 0xF0954, QT_TRANSLATE_NOOP("ScreenWidgets", "Watch Later")}, // clock-outline, clock
    {0xF0411, 0xF0411, QT_TRANSLATE_NOOP("ScreenWidgets", "Playlists")},   // playlist-play
    {0xF08BB, 0xF0493, QT_TRANSLATE_NOOP("ScreenWidgets", "Settings")},    // cog-outline, cog
    {0xF040D, 0xF040C, QT_TRANSLATE_NOOP("ScreenWidgets", "Player")},      // play-circle-outline, play-circle
}};

namespace {
QString glyph(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}
} // namespace

QVariantList ScreenWidgets::navItems() {
    QVariantList items;
    for (const NavItem& item : kNavItems)
        items.append(QVariantMap{{QStringLiteral("icon"), glyph(item.icon)},
                                 {QStringLiteral("activeIcon"), glyph(item.activeIcon)},
                                 {QStringLiteral("label"), tr(item.label)}});
    return items;
}

QString ScreenWidgets::navIconFontFamily() {
    static const QString family = [] {
        const QString file = QString::fromLatin1(kNavIconFontFile);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        if (families.isEmpty())
            qCWarning(lcScreenWidgets).noquote()
                << "[ScreenWidgets] Could not load the tab icon font" << file;
        return families.value(0);
    }();
    return family;
}

QVariantList ScreenWidgets::keyboardShortcuts() {
    return PlayerActions::guide();
}

QString ScreenWidgets::sourceBadgeLabel(VideoSourceType type) {
    switch (type) {
    case VideoSourceType::local:
        return tr("Local");
    case VideoSourceType::network:
        return tr("Network");
    case VideoSourceType::youtube:
        return tr("YouTube");
    case VideoSourceType::instagram:
        return tr("Instagram");
    case VideoSourceType::facebook:
        return tr("Facebook");
    case VideoSourceType::vimeo:
        return tr("Vimeo");
    case VideoSourceType::dailymotion:
        return tr("Dailymotion");
    case VideoSourceType::hls:
        return tr("HLS Stream");
    }
    return tr("Local");
}

QString ScreenWidgets::sourceBadgeIcon(VideoSourceType type) {
    switch (type) {
    case VideoSourceType::local:
        return QStringLiteral("folder_open");
    case VideoSourceType::network:
        return QStringLiteral("wifi");
    case VideoSourceType::youtube:
        return QStringLiteral("play_circle_outline");
    case VideoSourceType::instagram:
        return QStringLiteral("photo_camera");
    case VideoSourceType::facebook:
        return QStringLiteral("facebook");
    case VideoSourceType::vimeo:
        return QStringLiteral("video_library");
    case VideoSourceType::dailymotion:
        return QStringLiteral("movie");
    case VideoSourceType::hls:
        return QStringLiteral("stream");
    }
    return QStringLiteral("folder_open");
}

SourceBadgeInfo ScreenWidgets::sourceBadge(int sourceType) {
    const auto type = sourceType >= 0 && sourceType < int(kAllVideoSourceTypes.size())
                          ? kAllVideoSourceTypes[std::size_t(sourceType)]
                          : VideoSourceType::local;
    return {.label = sourceBadgeLabel(type), .icon = sourceBadgeIcon(type)};
}
