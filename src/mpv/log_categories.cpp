/*
 * Defines the libmpv loading category; debug messages are off by default.
 */
#include "mpv/log_categories.h"

Q_LOGGING_CATEGORY(lcMpvLibrary, "corvanel.mpvlibrary", QtInfoMsg)
