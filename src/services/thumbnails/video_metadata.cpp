/*
 * Turns an engine's raw duration and picture size into display text plus the numbers behind it.
 * Each part is left unset when its input is unusable, independently of the other.
 */
#include "services/thumbnails/video_metadata.h"

#include <climits>
#include <cmath>

namespace {

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

VideoMetadata VideoMetadata::fromReported(double durationSeconds, std::optional<qint64> width,
                                          std::optional<qint64> height) {
    VideoMetadata metadata;
    // Garbage beyond any real length is treated like an unknown duration.
    if (durationSeconds > 0 && durationSeconds < double(INT_MAX)) {
        // The upper bound above keeps the rounded value within int. For example 3725.5 gives 3726,
        // split into 1, 2 and 6 and shown as "01:02:06"; 0.4 gives "00:00".
        const int secs = int(std::lround(durationSeconds));
        const int hours = secs / 3600;
        const int minutes = secs % 3600 / 60;
        const int seconds = secs % 60;
        metadata.duration = hours == 0
                                ? twoDigits(minutes) + u':' + twoDigits(seconds)
                                : twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
        metadata.durationSeconds = secs;
    }
    if (width && height && *width >= 1 && *height >= 1)
        metadata.resolution = QString::number(*width) + QChar(0x00D7) + QString::number(*height);
    // Kept as reported, even when the sizes are too small to give a resolution text.
    metadata.width = width;
    metadata.height = height;
    return metadata;
}
