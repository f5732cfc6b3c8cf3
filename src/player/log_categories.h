#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [MediaEngine]: the player and libmpv's own log
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
// [MpvVideoItem]: the video output
Q_DECLARE_LOGGING_CATEGORY(lcVideoItem)
