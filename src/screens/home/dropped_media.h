#pragma once

#include "models/video_item.h"

#include <QList>
#include <QUrl>

// What a drop on the window plays: each dropped video file, the video files of a
// dropped folder (by name, ignoring case; subfolders are not entered) and each
// dropped web link, in the order dropped. Other files are left out.
namespace DroppedMedia {

QList<VideoItem> videos(const QList<QUrl>& urls);

} // namespace DroppedMedia
