/*
 * Turns program arguments into video items and collects refusal messages for web links that cannot
 * be played. `fromArguments` sorts each argument by its URL scheme and by whether it exists on
 * disk, then hands it to one of two builders, which fill in id, title and path. A plain path that
 * does not exist still becomes an item.
 */
#include "app/command_line_videos.h"

#include "services/online/online_link_rules.h"
#include "services/online/ytdlp_service.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString kOptionPrefix = QStringLiteral("--");
const QString kOnlineVideoName = QStringLiteral("Online Video");

// "host - last segment", the host alone, or "Online Video".
QString linkTitle(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty())
        return kOnlineVideoName;
    // Section -1 is the text after the last slash: "/a/clip.mp4" gives "clip.mp4", while a path
    // ending in a slash gives nothing and leaves the host alone.
    const QString last = url.path().section(QLatin1Char('/'), -1);
    return last.isEmpty() ? host : host + QStringLiteral(" - ") + last;
}
} // namespace

VideoItem localVideoItem(const QString& path) {
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    // `completeBaseName` cuts only the last suffix, so "trip.part1.mkv" is titled "trip.part1".
    return VideoItem{.id = absolute,
                     .title = file.completeBaseName(),
                     .sourceType = VideoSourceType::local,
                     .path = absolute,
                     .fileName = file.fileName()};
}

VideoItem linkVideoItem(const QString& url) {
    return VideoItem{.id = url,
                     .title = linkTitle(QUrl(url)),
                     .sourceType = VideoSourceType::network,
                     .path = url,
                     .thumbnailPath = YtDlpService::deriveYoutubeThumb(url)};
}

CommandLineVideos CommandLineVideos::fromArguments(const QStringList& arguments) {
    CommandLineVideos result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.isEmpty() || argument.startsWith(kOptionPrefix))
            continue;
        const QUrl url(argument);
        const QString scheme = url.scheme().toLower();
        // A path may itself look like "name:rest"; an existing file is a file.
        if (scheme.isEmpty() || QFileInfo::exists(argument)) {
            result.videos.append(localVideoItem(argument));
        } else if (scheme == QLatin1String("file")) {
            if (url.isLocalFile())
                result.videos.append(localVideoItem(url.toLocalFile()));
        } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            if (const std::optional<QString> reason = OnlineLinkRules::unsupportedReason(argument))
                result.refusals.append(*reason);
            else
                result.videos.append(linkVideoItem(argument));
        } else {
            // A missing file whose name reads as a scheme, such as "take:2.mkv", also ends up
            // here.
            qDebug().noquote() << "[VideoPlayerApp] Not a file or web link, skipped:" << argument;
        }
    }
    return result;
}
