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

extern const QString kSubtitleLoaded;
extern const QString kSubtitleLoadFailed;
extern const QString kPickerTimedOut;
extern const QString kPickerFailed;
// The online subtitle search.
extern const QString kSearchNoResults;
extern const QString kSearchFailed;
extern const QString kDownloadNothing;
// Followed by the error.
extern const QString kDownloadFailedPrefix;

extern const QString kScreenshotFailed;
// "Screenshot saved to <path>".
QString screenshotSaved(const QString& path);

// The loop and shuffle buttons and their notes, the loop by its
// PlaybackOrchestrator::LoopMode: "Loop: Off", "Loop: One Video",
// "Loop: All Videos", "Shuffle: On", "Shuffle: Off".
QString loopLabel(int mode);
QString shuffleLabel(bool on);
// "Chapter 2: Middle", or "Chapter 2" for a chapter without a title.
QString chapterNote(int index, const QString& title);

// The short notes over the video after a key: "Volume 80%", "Speed 1.25x",
// "+10 s" and "−30 s".
QString volumeNote(double percent);
QString speedNote(double speed);
QString seekNote(double seconds);

// The progress line under the loading indicator after `seconds` of resolving.
QString resolvingText(qint64 seconds);
// "Switching to 720p…" when the user picks a quality.
QString switchingQuality(const QString& label);
// "Slow network — lowered quality to 480p" after an automatic step down.
QString loweredQuality(const QString& label);

} // namespace PlayerTexts
