/*
 * Gathers the process-wide services into one AppServices. The pointers are borrowed: copying or
 * destroying the struct leaves the services alone. engineOptions is not named, so it keeps its
 * default, while the scan options get a memory file.
 */
#include "app/app_services.h"

#include "app/theme.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "services/online/ytdlp_service.h"
#include "services/thumbnails/thumbnail_service.h"

AppServices AppServices::processWide() {
    return AppServices{.store = &LibraryStore::instance(),
                       .database = &DatabaseService::instance(),
                       .resolver = &YtDlpService::instance(),
                       .thumbnails = &ThumbnailService::instance(),
                       .settings = &SettingsService::instance(),
                       .theme = Theme::instance(),
                       .scanOptions = {.memoryFile = ScanServiceOptions::memoryFileInCache()}};
}
