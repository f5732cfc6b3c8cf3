#include "screens/screen_widgets.h"

const std::array<ScreenWidgets::NavItem, 7> ScreenWidgets::kNavItems = {{
    {"home", "home", "Home"},
    {"favorite_border", "favorite", "Favorites"},
    {"history", "history", "History"},
    {"schedule", "watch_later", "Watch Later"},
    {"playlist_play", "playlist_play", "Playlists"},
    {"settings", "settings", "Settings"},
    {"play_circle_outline", "play_circle_filled", "Player"},
}};

QVariantList ScreenWidgets::navItems() {
    QVariantList items;
    for (const NavItem& item : kNavItems)
        items.append(QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(item.icon)},
                                 {QStringLiteral("activeIcon"), QString::fromLatin1(item.activeIcon)},
                                 {QStringLiteral("label"), QString::fromLatin1(item.label)}});
    return items;
}

QVariantList ScreenWidgets::keyboardShortcuts() {
    static const std::pair<const char16_t*, const char16_t*> rows[] = {
        {u"Space", u"Play / Pause"},
        {u"\u2190 / \u2192", u"Seek backward / forward 10s"},
        {u"\u2191 / \u2193", u"Volume +5% / -5%"},
        {u"Ctrl+\u2190 / \u2192", u"Previous / Next video"},
        {u"F", u"Fullscreen"},
        {u"M", u"Mute / Unmute"},
        {u"< / >", u"Speed down / up"},
        {u"Esc", u"Exit fullscreen"},
    };
    QVariantList list;
    for (const auto& [keys, action] : rows)
        list.append(QVariantMap{{QStringLiteral("keys"), QString::fromUtf16(keys)},
                                {QStringLiteral("action"), QString::fromUtf16(action)}});
    return list;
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

QVariantMap ScreenWidgets::sourceBadge(int sourceType) {
    const auto type = sourceType >= 0 && sourceType < int(kAllVideoSourceTypes.size())
                          ? kAllVideoSourceTypes[std::size_t(sourceType)]
                          : VideoSourceType::local;
    return {{QStringLiteral("label"), sourceBadgeLabel(type)},
            {QStringLiteral("icon"), sourceBadgeIcon(type)}};
}
