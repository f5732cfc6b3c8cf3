#pragma once

#include "database/library_store.h"
#include "models/video_item.h"
#include "services/online/ytdlp_service.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QQmlEngine>

// The types of the layers below that QML holds: the services the root hands to the
// screens, and a video as a typed value (`video.title`).

struct VideoItemForeign {
    Q_GADGET
    QML_FOREIGN(VideoItem)
    QML_VALUE_TYPE(videoItem)
};

struct LibraryStoreForeign {
    Q_GADGET
    QML_FOREIGN(LibraryStore)
    QML_NAMED_ELEMENT(LibraryStore)
    QML_UNCREATABLE("The library store is created by the application.")
};

struct RealLocalVideoScanServiceForeign {
    Q_GADGET
    QML_FOREIGN(RealLocalVideoScanService)
    QML_NAMED_ELEMENT(RealLocalVideoScanService)
    QML_UNCREATABLE("The scanner is created by the application root.")
};

struct ThumbnailServiceForeign {
    Q_GADGET
    QML_FOREIGN(ThumbnailService)
    QML_NAMED_ELEMENT(ThumbnailService)
    QML_UNCREATABLE("The thumbnail service is created by the application.")
};

struct YtDlpServiceForeign {
    Q_GADGET
    QML_FOREIGN(YtDlpService)
    QML_NAMED_ELEMENT(YtDlpService)
    QML_UNCREATABLE("The link resolver is created by the application.")
};
