/*
 * Defines the category; QtInfoMsg leaves its debug messages off by default.
 */
#include "support/play_start_log.h"

Q_LOGGING_CATEGORY(lcPlayStart, "corvanel.playstart", QtInfoMsg)
