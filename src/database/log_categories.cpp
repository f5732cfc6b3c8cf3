/*
 * Defines both logging categories, which leave out debug messages by default.
 */
#include "database/log_categories.h"

Q_LOGGING_CATEGORY(lcDatabase, "corvanel.database", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "corvanel.settings", QtInfoMsg)
