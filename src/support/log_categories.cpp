/*
 * Defines the play-start logging category, enabled from information level upwards.
 */
#include "support/log_categories.h"

Q_LOGGING_CATEGORY(lcPlayStart, "corvanel.playstart", QtInfoMsg)
