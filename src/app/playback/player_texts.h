#pragma once

#include <QString>

// Every text the player screen shows, in one place.
namespace PlayerTexts {

QString noVideoPath();
// Followed by the missing file's path.
QString localFileMissing();
QString resolvingStart();
QString didNotStart();
QString playbackError();
QString playbackStopped();
QString linkExpired();
QString codecOrFile();
QString videoTrackFailed();

QString subtitleLoaded();
QString subtitleLoadFailed();
QString pickerTimedOut();
QString pickerFailed();
// The online subtitle search.
QString searchNoResults();
QString searchFailed();
QString downloadNothing();
// Followed by the error.
QString downloadFailedPrefix();

QString screenshotFailed();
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
