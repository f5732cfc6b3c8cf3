#include "app/playback/player_texts.h"

#include <QLocale>
#include <cmath>

namespace PlayerTexts {

const QString kNoVideoPath = QStringLiteral("No video path provided.");
const QString kLocalFileMissing = QStringLiteral(
    "Video file not available.\nIf it's on an external drive, reconnect the drive and try again.\n\n");
const QString kResolvingStart = QStringLiteral("Resolving video URL\u2026");
const QString kDidNotStart = QStringLiteral("The video didn\u2019t start.");
const QString kPlaybackError = QStringLiteral("Playback error.");
const QString kPlaybackStopped = QStringLiteral("Playback stopped unexpectedly.");
const QString kLinkExpired = QStringLiteral("The stream link may have expired or been blocked.");
const QString kCodecOrFile =
    QStringLiteral("The video codec may not be supported or the file may be corrupted.");
const QString kVideoTrackFailed = QStringLiteral("The video track failed. Check if the codec is supported.");
const QString kSubtitleLoaded = QStringLiteral("Subtitle loaded");
const QString kSubtitleLoadFailed = QStringLiteral("Could not load subtitle");
const QString kPickerTimedOut = QStringLiteral("File picker timed out");
const QString kPickerFailed = QStringLiteral("Could not open file picker");
const QString kSearchNoResults = QStringLiteral("No subtitles found. Try a shorter title.");
const QString kSearchFailed = QStringLiteral("Search failed \u2014 check your connection.");
const QString kDownloadNothing = QStringLiteral("Download failed. Try another result.");
const QString kDownloadFailedPrefix = QStringLiteral("Download failed: ");

const QString kScreenshotFailed = QStringLiteral("The screenshot could not be saved.");

QString screenshotSaved(const QString& path) {
    return QStringLiteral("Screenshot saved to ") + path;
}

QString loopLabel(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("Loop: One Video");
    case 2:
        return QStringLiteral("Loop: All Videos");
    default:
        return QStringLiteral("Loop: Off");
    }
}

QString shuffleLabel(bool on) {
    return on ? QStringLiteral("Shuffle: On") : QStringLiteral("Shuffle: Off");
}

QString chapterNote(int index, const QString& title) {
    const QString number = QStringLiteral("Chapter ") + QString::number(index + 1);
    return title.isEmpty() ? number : number + QStringLiteral(": ") + title;
}

QString volumeNote(double percent) {
    return QStringLiteral("Volume ") + QString::number(qRound(percent)) + u'%';
}

QString speedNote(double speed) {
    return QStringLiteral("Speed ") + QString::number(speed, 'g', QLocale::FloatingPointShortest) + u'x';
}

QString seekNote(double seconds) {
    const QString amount = QString::number(qRound(std::abs(seconds)));
    return (seconds < 0 ? QStringLiteral("−") : QStringLiteral("+")) + amount + QStringLiteral(" s");
}

QString resolvingText(qint64 seconds) {
    const QString s = QString::number(seconds);
    if (seconds < 6)
        return QStringLiteral("Resolving video URL\u2026 ") + s + QLatin1Char('s');
    if (seconds < 15)
        return QStringLiteral("Still resolving (") + s +
               QStringLiteral("s) \u2014 slow network or long video\u2026");
    return QStringLiteral("Still resolving (") + s + QStringLiteral("s) \u2014 almost there\u2026");
}

QString switchingQuality(const QString& label) {
    return QStringLiteral("Switching to ") + label + QStringLiteral("\u2026");
}

QString loweredQuality(const QString& label) {
    return QStringLiteral("Slow network \u2014 lowered quality to ") + label;
}

} // namespace PlayerTexts
