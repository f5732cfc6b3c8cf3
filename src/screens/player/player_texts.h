#pragma once

#include <QString>

// Every text the player screen shows, in one place.
namespace PlayerTexts {

extern const QString kNoVideoPath;
// Followed by the missing file's path.
extern const QString kLocalFileMissing;
extern const QString kResolvingStart;
extern const QString kDidNotStart;
extern const QString kPlaybackError;
extern const QString kPlaybackStopped;
extern const QString kLinkExpired;
extern const QString kCodecOrFile;
extern const QString kVideoTrackFailed;

// The progress line under the loading indicator after `seconds` of resolving.
QString resolvingText(qint64 seconds);
// "Switching to 720p…" when the user picks a quality.
QString switchingQuality(const QString& label);
// "Slow network — lowered quality to 480p" after an automatic step down.
QString loweredQuality(const QString& label);

} // namespace PlayerTexts
