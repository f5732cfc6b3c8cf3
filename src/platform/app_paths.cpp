/*
 * Asks Qt for each folder on every call; the paths include the organisation and application names
 * set by then.
 */
#include "platform/app_paths.h"

#include <QStandardPaths>

namespace AppPaths {

QString dataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString configDir() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString cacheDir() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

} // namespace AppPaths
