#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [DatabaseService]: the library database file and its schema
Q_DECLARE_LOGGING_CATEGORY(lcDatabase)
// [SettingsService]: the settings file
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
