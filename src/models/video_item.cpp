/*
 * Names the video source types and builds a video record from a scanned file, leaving what the
 * scan entry does not hold, such as progress and watch dates, at its defaults.
 */
#include "models/video_item.h"

#include "models/formatting.h"
#include "models/local_video_entry.h"

QString videoSourceTypeName(VideoSourceType type) {
    // With no default label, a compiler can warn when a new member lacks a case; the return after
    // the switch covers values outside the enum.
    switch (type) {
    case VideoSourceType::local:
        return QStringLiteral("local");
    case VideoSourceType::network:
        return QStringLiteral("network");
    case VideoSourceType::youtube:
        return QStringLiteral("youtube");
    case VideoSourceType::instagram:
        return QStringLiteral("instagram");
    case VideoSourceType::facebook:
        return QStringLiteral("facebook");
    case VideoSourceType::vimeo:
        return QStringLiteral("vimeo");
    case VideoSourceType::dailymotion:
        return QStringLiteral("dailymotion");
    case VideoSourceType::hls:
        return QStringLiteral("hls");
    }
    return QStringLiteral("network");
}

QString videoSourceTypeText(VideoSourceType type) {
    return QStringLiteral("VideoSourceType.") + videoSourceTypeName(type);
}

VideoItem VideoItem::fromLocalEntry(const LocalVideoEntry& entry) {
    VideoItem item;
    item.id = entry.id;
    // The title drops the extension and fileName keeps it: "film.mp4" gives "film".
    item.title = entry.displayName();
    item.sourceType = VideoSourceType::local;
    // With a path set, sourceKey() returns it rather than the id.
    item.path = entry.path;
    item.fileName = entry.name;
    item.duration = entry.duration;
    item.durationSeconds = entry.durationSeconds;
    item.resolution = entry.resolution;
    item.fileSizeBytes = entry.sizeBytes;
    item.format = entry.extension;
    item.lastModified = entry.modified;
    item.driveLetter = Formatting::extractDriveLetter(entry.path);
    return item;
}

std::optional<QString> VideoItem::fileSize() const {
    // An unknown size gives none, while a known size of 0 gives "0 B".
    if (!fileSizeBytes)
        return std::nullopt;
    return Formatting::formatBytes(*fileSizeBytes);
}
