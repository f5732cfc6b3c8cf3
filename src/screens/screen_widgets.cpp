/*
 * Supplies the shared widgets with their fixed content. The shortcut guide is copied from
 * PlayerActions into a model when the object is constructed, the tab icon font is loaded when its
 * family is first asked for, and source badges are put together on each call from a label and an
 * icon chosen by source type. Unknown source types end up as the local badge.
 */
#include "screens/screen_widgets.h"

#include "app/playback/player_actions.h"
#include "screens/log_categories.h"

#include <QDebug>
#include <QFontDatabase>

namespace {

QList<LabelledValueModel::Entry> guideEntries() {
    QList<LabelledValueModel::Entry> entries;
    for (const PlayerActions::GuideRow& row : PlayerActions::guide())
        entries.append({.value = row.action, .label = row.keys});
    return entries;
}

} // namespace

ScreenWidgets::ScreenWidgets(QObject* parent)
    : QObject(parent)
    , _keyboardShortcuts(guideEntries(), this) {}

// The lambda runs once, at the first call, so the font is registered once. A failure is kept as
// well: later calls return the empty family without another try or another warning.
QString ScreenWidgets::navIconFontFamily() {
    static const QString family = [] {
        const QString file = QString::fromLatin1(kNavIconFontFile);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        if (families.isEmpty())
            qCWarning(lcScreenWidgets).noquote()
                << "[ScreenWidgets] Could not load the tab icon font" << file;
        // value(0) gives an empty string for an empty list, where at(0) would be out of range.
        return families.value(0);
    }();
    return family;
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
    // Reached only by a value that matches no case; sourceBadgeIcon() falls back to the local icon
    // in the same way, so label and icon still agree.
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
    // The number is used as a position in kAllVideoSourceTypes, so that array's order decides
    // which type it means. The range is checked before the cast, since -1 would turn into a huge
    // index.
    const auto type = sourceType >= 0 && sourceType < int(kAllVideoSourceTypes.size())
                          ? kAllVideoSourceTypes[std::size_t(sourceType)]
                          : VideoSourceType::local;
    return {.label = sourceBadgeLabel(type), .icon = sourceBadgeIcon(type)};
}
