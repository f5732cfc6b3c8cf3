#pragma once

#include "app/app_services.h"
#include "app/theme.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "services/online/ytdlp_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QTemporaryDir>
#include <memory>

// Services of its own for an application root under test: a library database in
// a temporary folder with its store, a resolver, a thumbnail service with its own
// cache, a theme that follows no desktop preference (light), and a scanner that
// sees one drive, a temporary folder, instead of the machine's drives, and a
// settings store over a file in the temporary folder. The player
// plays without a window or sound card unless a test changes `engineOptions`.
class TestAppServices {
    // First, so that they exist before the services that live in them.
    QTemporaryDir _dir;
    QTemporaryDir _drive;

public:
    TestAppServices();
    // Waits for the resolver's background work.
    ~TestAppServices();

    AppServices services() const;
    // The root of the one drive the scanner sees.
    QString driveDir() const { return _drive.path(); }
    // The file `settings` keeps the settings in.
    QString settingsPath() const { return _dir.filePath(QStringLiteral("settings.json")); }

    MediaEngine::Options engineOptions{{QStringLiteral("vo"), QStringLiteral("null")},
                                       {QStringLiteral("ao"), QStringLiteral("null")}};
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<YtDlpService> resolver;
    std::unique_ptr<ThumbnailService> thumbnails;
    std::unique_ptr<Theme> theme;
    std::unique_ptr<SettingsService> settings;
};
