/*
 * Reads playlist ids from links and builds the labels and page addresses that a playlist import
 * needs. Reading a parameter and forming a thumbnail address are passed on to OnlineLinkRules, so
 * both follow the same rules there. The functions keep no state.
 */
#include "services/online/playlist_links.h"

#include "services/online/online_hosts.h"
#include "services/online/online_link_rules.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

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
        label = QCoreApplication::translate("PlaylistLinks", "Mix");
    // An English title that already has the label passes unchanged, so labelling it twice adds
    // nothing.
    if (label.toLower().contains(QLatin1String("approximate")))
        return label;
    return QCoreApplication::translate("PlaylistLinks", "%1 (approximate mix)").arg(label);
}

QString youtubeThumb(const QString& videoId) {
    return OnlineLinkRules::youtubeThumbnailUrl(videoId);
}

namespace {
// QUrl and QUrlQuery assemble the parts, so the value is encoded as a query item: path "/watch",
// key "v" and value "abc" end in "/watch?v=abc".
QString youtubePage(const QString& path, const QString& key, const QString& value) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.") + OnlineHosts::youtube);
    url.setPath(path);
    QUrlQuery query;
    query.addQueryItem(key, value);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}
} // namespace

QString watchUrl(const QString& videoId) {
    return youtubePage(QStringLiteral("/watch"), QStringLiteral("v"), videoId);
}

QString playlistUrl(const QString& playlistId) {
    return youtubePage(QStringLiteral("/playlist"), QStringLiteral("list"), playlistId);
}

} // namespace PlaylistLinks
