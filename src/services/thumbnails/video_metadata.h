#pragma once

#include <QString>
#include <optional>

// Duration and picture size of a local video as the display shows them.
struct VideoMetadata {
    std::optional<QString> duration; // "MM:SS", or "HH:MM:SS" from one hour on
    std::optional<int> durationSeconds;
    std::optional<QString> resolution; // "1920×1080"
    std::optional<qint64> width;
    std::optional<qint64> height;

    // From what the engine reports: the duration in seconds (NaN when unknown) is
    // rounded to whole seconds, halves away from zero; a resolution needs both
    // sides to be at least 1.
    static VideoMetadata fromReported(double durationSeconds, std::optional<qint64> width,
                                      std::optional<qint64> height);

    bool operator==(const VideoMetadata&) const = default;
};

// What probing a file told: its metadata, that it gives none (no picture size:
// audio only, unreadable, not a video), or nothing yet (a limit passed first or
// the prober stopped), which is worth asking again.
struct ProbedMetadata {
    enum class Status { found, none, unknown };
    Status status = Status::unknown;
    VideoMetadata metadata; // when found

    bool found() const { return status == Status::found; }
    bool operator==(const ProbedMetadata&) const = default;
};
