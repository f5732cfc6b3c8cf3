#pragma once

#include "player/media_engine.h"
#include "services/scan/real_scan_service.h"

class DatabaseService;
class LibraryStore;
class SettingsService;
class Theme;
class ThumbnailService;
class YtDlpService;

// The services the application root works with: the process-wide ones in the
// program; tests hand in their own.
struct AppServices {
    LibraryStore* store = nullptr;
    DatabaseService* database = nullptr;
    YtDlpService* resolver = nullptr;
    ThumbnailService* thumbnails = nullptr;
    SettingsService* settings = nullptr;
    Theme* theme = nullptr;
    ScanServiceOptions scanOptions{};
    // Applied over the engine's defaults when the player is made.
    MediaEngine::Options engineOptions{};

    // The only place that takes the process-wide instances.
    static AppServices processWide();
};
