/*
 * Turns an argument list into playable items and the messages for what is refused. Each argument
 * is sorted by its URL scheme and by whether it exists on disk: local paths and file URIs go
 * through addLocal(), web links through the online link rules. A folder is scanned during the call
 * and can add many videos for one argument. Videos and refusals are kept in separate lists, so how
 * they were interleaved is not recorded.
 */
#include "app/command_line_videos.h"

#include "app/log_categories.h"
#include "models/local_video_entry.h"
#include "services/online/online_link_rules.h"
#include "services/online/ytdlp_service.h"
#include "services/scan/real_scan_service.h"
#include "services/scan/video_tree_walker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {
const QString kOptionPrefix = QStringLiteral("--");
QString onlineVideoName() {
    return QCoreApplication::translate("CommandLineVideos", "Online Video");
}

// "host - last segment", the host alone, or "Online Video".
QString linkTitle(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty())
        return onlineVideoName();
    // The host example.com with the path /a/clip gives "example.com - clip". A path ending in a
    // slash has an empty last segment, which leaves the host alone. The query is not part of
    // path() and does not reach the title.
    const QString last = url.path().section(QLatin1Char('/'), -1);
    return last.isEmpty() ? host : host + QStringLiteral(" - ") + last;
}

// The videos a library scan of the folder finds, in the library's name order
// (lower-cased names, then paths).
QList<VideoItem> folderVideos(const QString& folder) {
    // The extensions and the skipped directories come from the library's scan service, so opening
    // a folder follows the same lists as the library.
    const ScanRequest request{{folder},
                              RealLocalVideoScanService::videoExtensions,
                              RealLocalVideoScanService::skipDirectoryNames,
                              QStringLiteral("/"),
                              RealLocalVideoScanService::systemTreeNames};
    const ScanComplete found = VideoTreeWalker(request).run({});
    QList<LocalVideoEntry> entries;
    for (const FolderVideos& listed : found.results)
        entries.append(listed.entries);
    // Names that differ only in case compare equal, as "A.mkv" and "a.mkv" do, and the path then
    // decides. std::sort is not stable, so without the path their order would not be fixed.
    const auto key = [](const LocalVideoEntry& entry) {
        return std::pair(entry.name.toLower().toUtf8(), entry.path);
    };
    std::sort(entries.begin(), entries.end(),
              [&key](const LocalVideoEntry& a, const LocalVideoEntry& b) { return key(a) < key(b); });
    QList<VideoItem> videos;
    for (const LocalVideoEntry& entry : entries)
        videos.append(VideoItem::fromLocalEntry(entry));
    return videos;
}

// A local path: a file plays, a folder plays its videos, anything else is refused.
void addLocal(const QString& path, CommandLineVideos& result) {
    // QFileInfo follows symbolic links: a link to a folder counts as a folder, and a link whose
    // target is gone counts as not found. What exists but is neither a folder nor a regular file
    // reaches the last branch.
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    if (file.isDir()) {
        const QList<VideoItem> videos = folderVideos(absolute);
        if (videos.isEmpty())
            result.refusals.append(CommandLineVideos::noVideosInFolder(absolute));
        result.videos.append(videos);
    } else if (file.isFile()) {
        result.videos.append(localVideoItem(absolute));
    } else if (!file.exists()) {
        result.refusals.append(CommandLineVideos::notFound(absolute));
    } else {
        // A FIFO would make the engine wait for a writer, a device read forever.
        result.refusals.append(CommandLineVideos::notAFile(absolute));
    }
}
} // namespace

// Builds the entry a scan would give and converts it with the same function as folderVideos(),
// then sets the title. "/v/a.b.mkv" gets the title "a.b" and the extension "mkv". A path that is
// not a regular file still gives an item, but one without a size.
VideoItem localVideoItem(const QString& path) {
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    LocalVideoEntry entry{.id = absolute,
                          .name = file.fileName(),
                          .path = absolute,
                          .folder = file.absolutePath(),
                          .extension = file.suffix().toLower()};
    if (file.isFile()) {
        // Size and time are read only for a regular file; otherwise the entry keeps its defaults.
        entry.sizeBytes = file.size();
        entry.modified = file.lastModified();
    }
    VideoItem item = VideoItem::fromLocalEntry(entry);
    item.title = file.completeBaseName();
    // Leaves the size unset instead of giving a missing file whatever size the entry started with.
    if (!file.isFile())
        item.fileSizeBytes.reset();
    return item;
}

// The link text is kept exactly as given for id and path; it is parsed only to make the title.
VideoItem linkVideoItem(const QString& url) {
    return VideoItem{.id = url,
                     .title = linkTitle(QUrl(url)),
                     .sourceType = VideoSourceType::network,
                     .path = url,
                     .thumbnailPath = YtDlpService::deriveYoutubeThumb(url)};
}

QString CommandLineVideos::notFound(const QString& path) {
    return QCoreApplication::translate("CommandLineVideos", "File not found: %1").arg(path);
}

QString CommandLineVideos::notAFile(const QString& path) {
    return QCoreApplication::translate("CommandLineVideos", "Not a file that can be played: %1").arg(path);
}

QString CommandLineVideos::noVideosInFolder(const QString& path) {
    return QCoreApplication::translate("CommandLineVideos", "No videos in the folder %1").arg(path);
}

CommandLineVideos CommandLineVideos::fromArguments(const QStringList& arguments) {
    CommandLineVideos result;
    // Starts at 1 because the program's own name holds index 0.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.isEmpty() || argument.startsWith(kOptionPrefix))
            continue;
        // Parsing "part:one.mkv" gives the scheme "part", which is why the scheme alone cannot
        // decide that an argument is a link.
        const QUrl url(argument);
        const QString scheme = url.scheme().toLower();
        // A path may itself look like "name:rest"; an existing file is a file.
        if (scheme.isEmpty() || QFileInfo::exists(argument)) {
            addLocal(argument, result);
        } else if (scheme == QLatin1String("file")) {
            if (url.isLocalFile())
                addLocal(url.toLocalFile(), result);
        } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            // A returned reason means the link is refused, and its text becomes the message; no
            // value means the link is accepted.
            if (const std::optional<QString> reason = OnlineLinkRules::unsupportedReason(argument))
                result.refusals.append(*reason);
            else
                result.videos.append(linkVideoItem(argument));
        } else {
            qCWarning(lcApp).noquote() << "[VideoPlayerApp] Not a file or web link, skipped:" << argument;
        }
    }
    return result;
}
