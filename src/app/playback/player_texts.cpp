/*
 * Looks up the player's texts in the "PlayerTexts" translation context each time one is asked for,
 * so nothing is cached and a newly installed translation shows at the next call. The functions
 * keep no state and may be called in any order. Values go in after the lookup through numbered
 * placeholders, which lets a translation move them within the sentence. Two of the texts are
 * openings that the caller completes with a path or an error.
 */
#include "app/playback/player_texts.h"

#include "models/formatting.h"

#include <QCoreApplication>
#include <cmath>

namespace PlayerTexts {

QString noVideoPath() {
    return QCoreApplication::translate("PlayerTexts", "No video path provided.");
}
// The two closing line breaks leave an empty line, so that the path appended by the caller stands
// apart from the message.
QString localFileMissing() {
    // The headline and the message are texts of their own: the error view shows
    // them on lines of their own.
    return QCoreApplication::translate("PlayerTexts", "Video file not available.") + u'\n' +
           QCoreApplication::translate("PlayerTexts",
                                       "If it's on an external drive, reconnect the drive and try again.") +
           QStringLiteral("\n\n");
}
QString resolvingStart() {
    return QCoreApplication::translate("PlayerTexts", "Resolving video URL…");
}
QString didNotStart() {
    return QCoreApplication::translate("PlayerTexts", "The video didn’t start.");
}
QString playbackError() {
    return QCoreApplication::translate("PlayerTexts", "Playback error.");
}
QString playbackStopped() {
    return QCoreApplication::translate("PlayerTexts", "Playback stopped unexpectedly.");
}
QString linkExpired() {
    return QCoreApplication::translate("PlayerTexts", "The stream link may have expired or been blocked.");
}
QString codecOrFile() {
    return QCoreApplication::translate("PlayerTexts",
                                       "The video codec may not be supported or the file may be corrupted.");
}
QString videoTrackFailed() {
    return QCoreApplication::translate("PlayerTexts",
                                       "The video track failed. Check if the codec is supported.");
}
QString subtitleLoaded() {
    return QCoreApplication::translate("PlayerTexts", "Subtitle loaded");
}
QString subtitleLoadFailed() {
    return QCoreApplication::translate("PlayerTexts", "Could not load subtitle");
}
QString pickerTimedOut() {
    return QCoreApplication::translate("PlayerTexts", "File picker timed out");
}
QString pickerFailed() {
    return QCoreApplication::translate("PlayerTexts", "Could not open file picker");
}
QString searchNoResults() {
    return QCoreApplication::translate("PlayerTexts", "No subtitles found. Try a shorter title.");
}
QString searchFailed() {
    return QCoreApplication::translate("PlayerTexts", "Search failed — check your connection.");
}
QString downloadNothing() {
    return QCoreApplication::translate("PlayerTexts", "Download failed. Try another result.");
}
// The space after the colon belongs to the translated text: a translation that drops it joins the
// error straight to the colon.
QString downloadFailedPrefix() {
    return QCoreApplication::translate("PlayerTexts", "Download failed: ");
}

QString screenshotFailed() {
    return QCoreApplication::translate("PlayerTexts", "The screenshot could not be saved.");
}

// The path goes in with a single pass, so a "%1" or "%2" inside a file name is left as it is.
QString screenshotSaved(const QString& path) {
    return QCoreApplication::translate("PlayerTexts", "Screenshot saved to %1").arg(path);
}

// Zero and every number other than 1 and 2 read as "Off", so an unknown mode still gets a label.
QString loopLabel(int mode) {
    switch (mode) {
    case 1:
        return QCoreApplication::translate("PlayerTexts", "Loop: One Video");
    case 2:
        return QCoreApplication::translate("PlayerTexts", "Loop: All Videos");
    default:
        return QCoreApplication::translate("PlayerTexts", "Loop: Off");
    }
}

QString shuffleLabel(bool on) {
    return on ? QCoreApplication::translate("PlayerTexts", "Shuffle: On")
              : QCoreApplication::translate("PlayerTexts", "Shuffle: Off");
}

// The index counts from zero: 1 with "Middle" gives "Chapter 2: Middle". Number and title are
// filled in by one call on purpose; with two calls in a row, a "%2" inside the first value would
// be replaced by the second.
QString chapterNote(int index, const QString& title) {
    const QString number = QString::number(index + 1);
    return title.isEmpty() ? QCoreApplication::translate("PlayerTexts", "Chapter %1").arg(number)
                           : QCoreApplication::translate("PlayerTexts", "Chapter %1: %2").arg(number, title);
}

// Takes a value already in percent, not a fraction: 79.6 is shown as 80.
QString volumeNote(double percent) {
    return QCoreApplication::translate("PlayerTexts", "Volume %1")
        .arg(Formatting::formatPercent(qRound(percent)));
}

QString speedNote(double speed) {
    return QCoreApplication::translate("PlayerTexts", "Speed %1").arg(Formatting::formatFactor(speed));
}

// The sign comes from the unrounded value and is part of the text, so the formatter gets the bare
// amount: -30 becomes 30 behind a minus. Zero counts as forward and gives "+0 s", while -0.4 gives
// "−0 s".
QString seekNote(double seconds) {
    const int amount = qRound(std::abs(seconds));
    return seconds < 0
               ? QCoreApplication::translate("PlayerTexts", "−%1 s").arg(Formatting::formatNumber(amount))
               : QCoreApplication::translate("PlayerTexts", "+%1 s").arg(Formatting::formatNumber(amount));
}

// The bounds belong to the later text: 5 still shows the first one, 6 to 14 the second, and 15 the
// last.
QString resolvingText(qint64 seconds) {
    if (seconds < 6)
        return QCoreApplication::translate("PlayerTexts", "Resolving video URL… %1s").arg(seconds);
    if (seconds < 15)
        return QCoreApplication::translate("PlayerTexts",
                                           "Still resolving (%1s) — slow network or long video…")
            .arg(seconds);
    return QCoreApplication::translate("PlayerTexts", "Still resolving (%1s) — almost there…").arg(seconds);
}

QString switchingQuality(const QString& label) {
    return QCoreApplication::translate("PlayerTexts", "Switching to %1…").arg(label);
}

QString loweredQuality(const QString& label) {
    return QCoreApplication::translate("PlayerTexts", "Slow network — lowered quality to %1").arg(label);
}

} // namespace PlayerTexts
