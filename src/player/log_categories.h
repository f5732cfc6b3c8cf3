#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [MediaEngine]: the player and libmpv's own log. It shows warnings only: libmpv's
// information is its info level, its verbose log its debug level.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
// [MpvVideoItem]: the video output
Q_DECLARE_LOGGING_CATEGORY(lcVideoItem)
