/*
 * Defines both categories: lcEngine defaults to warnings, lcVideoItem to info.
 */
#include "player/log_categories.h"

Q_LOGGING_CATEGORY(lcEngine, "corvanel.engine", QtWarningMsg)
Q_LOGGING_CATEGORY(lcVideoItem, "corvanel.videoitem", QtInfoMsg)
