/*
 * Builds the services in the order they depend on each other and lends them out as plain pointers.
 * The TestAppServices object keeps ownership, so it must outlive whatever uses the result of
 * services().
 */
#include "support/test_app_services.h"

#include "support/await_task.h"

TestAppServices::TestAppServices()
    : database(std::make_unique<DatabaseService>(_dir.filePath(QStringLiteral("corvanel.db"))))
    , resolver(std::make_unique<YtDlpService>()) {
    // The database is initialised to the end before the store is built on it.
    awaitTask(database->init());
    store = std::make_unique<LibraryStore>(*database);
    thumbnails = std::make_unique<ThumbnailService>(
        ThumbnailService::Options{.cacheDir = _dir.filePath(QStringLiteral("thumbs"))});
    theme = std::make_unique<Theme>(nullptr);
    settings = std::make_unique<SettingsService>(settingsPath());
}

TestAppServices::~TestAppServices() {
    // Members are destroyed after this body, so the resolver still exists while its work finishes.
    awaitTask(resolver->idle());
}

AppServices TestAppServices::services() const {
    const QString drive = _drive.path();
    return AppServices{
        .store = store.get(),
        .database = database.get(),
        .resolver = resolver.get(),
        .thumbnails = thumbnails.get(),
        .settings = settings.get(),
        .theme = theme.get(),
        .scanOptions = {.probeDrives =
                            [drive] {
                                return QList<StorageDrive>{{QStringLiteral("/"), drive}};
                            }},
        .engineOptions = engineOptions,
    };
}
