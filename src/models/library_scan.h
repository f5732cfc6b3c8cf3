#pragma once

#include "models/local_video_entry.h"

#include <QDateTime>
#include <QList>
#include <optional>

// What the scanner publishes about the held scan result.
struct LibraryScanStats {
    int videoCount = 0;
    // None until a scan reports after start-up or after a refresh.
    std::optional<QDateTime> lastScan;
    bool isScanning = false;

    bool operator==(const LibraryScanStats&) const = default;
};

// One page of scan results.
struct PagedResult {
    QList<LocalVideoEntry> items;
    int totalCount = 0; // all matching entries, before paging
    bool hasMore = false;
};
