/*
 * Adapts values between QML and Formatting, which does most of the wording: missing optionals
 * become empty strings and the reverse, fractions become whole percents, and seconds become whole
 * numbers. The extension text and the image URL are worked out here. The functions are static and
 * keep no state, so they can be called in any order.
 */
#include "screens/screen_shared.h"

#include "models/formatting.h"

#include <QCoreApplication>
#include <cmath>

QString ScreenShared::formatBytes(qint64 bytes) {
    return Formatting::formatBytes(bytes);
}
QString ScreenShared::formatRelativeDate(const QDateTime& time) {
    return Formatting::formatRelativeDate(time);
}
QString ScreenShared::formatScanTimestamp(const QDateTime& time) {
    return Formatting::formatScanTimestamp(time);
}
QString ScreenShared::formatLastModified(const QDateTime& time) {
    return Formatting::formatLastModified(time);
}
QString ScreenShared::formatAddedDate(const QDateTime& time) {
    return Formatting::formatAddedDate(time);
}

QString ScreenShared::extractDriveLetter(const QString& path) {
    return Formatting::extractDriveLetter(path).value_or(QString());
}

QString ScreenShared::iconForVideoExtension(const QString& fileName) {
    return Formatting::iconForVideoExtension(fileName.isEmpty() ? std::nullopt
                                                                : std::optional<QString>(fileName));
}

// Only the last dot counts: "clip.tar.gz" gives "GZ", while "clip" and "clip." give an empty text.
QString ScreenShared::extractExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot == fileName.size() - 1)
        return {};
    return fileName.mid(dot + 1).toUpper();
}

QString ScreenShared::relativeTimeText(const QDateTime& time, const QString& prefix) {
    const QString text = Formatting::formatRelativeDate(time);
    return prefix.isEmpty() ? text : prefix + u' ' + text;
}

QString ScreenShared::progressLabel(double progress) {
    return QCoreApplication::translate("ScreenShared", "%1 watched")
        .arg(Formatting::formatPercent(std::lround(progress * 100.0)));
}

// Rounds to the nearest whole percent, halves away from zero: 0.125 becomes 12.5 and then 13.
QString ScreenShared::formatPercent(double fraction) {
    return Formatting::formatPercent(std::lround(fraction * 100.0));
}

QString ScreenShared::formatClock(double seconds) {
    // Rounds down, so a second shows only once it has fully passed: 59.9 is passed on as 59.
    return Formatting::formatClock(qint64(std::floor(seconds)));
}

QUrl ScreenShared::imageSource(const QString& location) {
    if (location.isEmpty())
        return {};
    // This one prefix covers both "http:" and "https:" locations.
    if (location.startsWith(QLatin1String("http")))
        return QUrl(location);
    return QUrl::fromLocalFile(location);
}
