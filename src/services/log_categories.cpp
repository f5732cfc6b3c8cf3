/*
 * Defines the two logging categories of this layer, with info as their lowest default level.
 */
#include "services/log_categories.h"

Q_LOGGING_CATEGORY(lcOpenSubtitles, "corvanel.opensubtitles", QtInfoMsg)
Q_LOGGING_CATEGORY(lcYtDlp, "corvanel.ytdlp", QtInfoMsg)
