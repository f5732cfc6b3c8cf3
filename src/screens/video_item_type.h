#pragma once

#include "models/video_item.h"

#include <QQmlEngine>

// Lets QML hold a VideoItem as a typed value (`video.title`).
struct VideoItemForeign {
    Q_GADGET
    QML_FOREIGN(VideoItem)
    QML_VALUE_TYPE(videoItem)
};
