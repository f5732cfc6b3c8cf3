/*
 * Formats a video's length in seconds as a clock text.
 */
#include "models/ytdlp_types.h"

std::optional<QString> YtDlpMetadata::durationLabel() const {
    if (!durationSeconds || *durationSeconds <= 0)
        return std::nullopt;
    const int total = *durationSeconds;
    // 3725 splits into 1 hour, 2 minutes and 5 seconds, giving "1:02:05"; 65 has no hours and
    // gives "1:05".
    const int hours = total / 3600;
    const int minutes = (total % 3600) / 60;
    const int seconds = total % 60;
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(seconds);
}
