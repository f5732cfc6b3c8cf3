#include "services/online/playlist_links.h"

#include "services/online/online_link_rules.h"

namespace PlaylistLinks {

std::optional<QString> extractPlaylistId(const QString& url) {
    return OnlineLinkRules::nonEmptyQueryParameter(url, QLatin1String("list"));
}

bool isYouTubeMix(const QString& playlistId) {
    return playlistId.startsWith(QLatin1String("RD"));
}

QString mixApproximateLabel(const QString& title) {
    QString label = title.trimmed();
    if (label.isEmpty())
        label = QStringLiteral("Mix");
    if (label.toLower().contains(QLatin1String("approximate")))
        return label;
    return label + QStringLiteral(" (approximate mix)");
}

QString youtubeThumb(const QString& videoId) {
    return OnlineLinkRules::youtubeThumbnailUrl(videoId);
}

} // namespace PlaylistLinks
