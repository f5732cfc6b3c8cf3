#pragma once

#include "support/user_facing_error.h"

#include <QString>
#include <optional>

// One resolved stream pair: the URL the media engine opens, and a separate audio
// stream to add beside it when the service delivers video and audio apart.
struct YtDlpResult {
    QString videoUrl;
    std::optional<QString> audioUrl;

    friend bool operator==(const YtDlpResult&, const YtDlpResult&) = default;
};

// What the library shows for an online video.
struct YtDlpMetadata {
    std::optional<QString> title;
    std::optional<QString> thumbnailUrl;
    std::optional<int> durationSeconds; // whole seconds

    // "m:ss" below an hour, "h:mm:ss" from an hour on; none unless the duration is
    // above zero.
    std::optional<QString> durationLabel() const;

    friend bool operator==(const YtDlpMetadata&, const YtDlpMetadata&) = default;
};

// The result of a metadata fetch.
struct YtDlpInfo {
    YtDlpMetadata metadata;
};

// The resolver's error; its message is meant for the user.
class YtDlpException : public UserFacingError {
public:
    explicit YtDlpException(const QString& message)
        : UserFacingError("YtDlpException", message) {}
};
