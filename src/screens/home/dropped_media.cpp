/*
 * Sorts each URL into web link, folder or single file and turns it into a playable item without
 * asking the network. Links become placeholders made by HomeScreenState; files pass through a
 * LocalVideoEntry, the same route the library's entries take.
 */
#include "screens/home/dropped_media.h"

#include "screens/home/home_screen_state.h"
#include "services/scan/real_scan_service.h"

#include <QDir>
#include <QFileInfo>

namespace DroppedMedia {

namespace {

bool isVideoFile(const QFileInfo& file) {
    // suffix() is the part after the last dot, without the dot, so "Trip.part1.MP4" is looked up
    // as "mp4".
    return file.isFile() && RealLocalVideoScanService::videoExtensions.contains(file.suffix().toLower());
}

VideoItem localVideo(const QFileInfo& file) {
    LocalVideoEntry entry;
    entry.id = file.absoluteFilePath();
    // The absolute path doubles as the id, so a file dropped along with its folder gives two items
    // with one id.
    entry.path = entry.id;
    entry.name = file.fileName();
    entry.folder = file.absolutePath();
    entry.sizeBytes = file.size();
    entry.extension = file.suffix().toLower();
    entry.modified = file.lastModified();
    return VideoItem::fromLocalEntry(entry);
}

} // namespace

QList<VideoItem> videos(const QList<QUrl>& urls) {
    QList<VideoItem> items;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            const QString scheme = url.scheme().toLower();
            if (scheme == u"http" || scheme == u"https")
                items.append(HomeScreenState::quickUrlVideo(url.toString()));
            continue;
        }
        const QFileInfo file(url.toLocalFile());
        if (file.isDir()) {
            const QFileInfoList children =
                QDir(file.absoluteFilePath())
                    .entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo& child : children) {
                if (isVideoFile(child))
                    items.append(localVideo(child));
            }
        } else if (isVideoFile(file)) {
            items.append(localVideo(file));
        }
    }
    return items;
}

} // namespace DroppedMedia
