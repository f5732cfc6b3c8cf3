#include "screens/screen_widgets.h"

#include "app/playback/player_actions.h"

#include <QDebug>
#include <QFontDatabase>

// Code points of the Material Design Icons 5 font: outlined, then filled.
const std::array<ScreenWidgets::NavItem, 7> ScreenWidgets::kNavItems = {{
    {0xF06A1, 0xF02DC, "Home"},        // home-outline, home
    {0xF02D5, 0xF02D1, "Favorites"},   // heart-outline, heart
    {0xF02DA, 0xF02DA, "History"},     // history
    {0xF0150, 0xF0954, "Watch Later"}, // clock-outline, clock
    {0xF0411, 0xF0411, "Playlists"},   // playlist-play
    {0xF08BB, 0xF0493, "Settings"},    // cog-outline, cog
    {0xF040D, 0xF040C, "Player"},      // play-circle-outline, play-circle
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
                                 {QStringLiteral("label"), QString::fromLatin1(item.label)}});
    return items;
}

QString ScreenWidgets::navIconFontFamily() {
    static const QString family = [] {
        const QString file = QString::fromLatin1(kNavIconFontFile);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        if (families.isEmpty())
            qWarning() << "[ScreenWidgets] Could not load the tab icon font" << file;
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
        return QStringLiteral("Local");
    case VideoSourceType::network:
        return QStringLiteral("Network");
    case VideoSourceType::youtube:
        return QStringLiteral("YouTube");
    case VideoSourceType::instagram:
        return QStringLiteral("Instagram");
    case VideoSourceType::facebook:
        return QStringLiteral("Facebook");
    case VideoSourceType::vimeo:
        return QStringLiteral("Vimeo");
    case VideoSourceType::dailymotion:
        return QStringLiteral("Dailymotion");
    case VideoSourceType::hls:
        return QStringLiteral("HLS Stream");
    }
    return QStringLiteral("Local");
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
