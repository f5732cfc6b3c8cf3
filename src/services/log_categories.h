#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [OpenSubtitles]: the online subtitles service
Q_DECLARE_LOGGING_CATEGORY(lcOpenSubtitles)
// [YtDlpService]: yt-dlp runs and their cache
Q_DECLARE_LOGGING_CATEGORY(lcYtDlp)
