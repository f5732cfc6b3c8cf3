#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// Display texts for numbers, sizes, times and paths, shared by the screens, the
// store and the scanner: every number, date and size the program writes for
// people goes through here, in the user's locale. Time routines measure against
// Clock::now() (local time).
namespace Formatting {

// The user's locale, or English (United States), the program's own language,
// where the system names none (C, POSIX).
QLocale locale();
// Whole numbers in the locale's digits, without grouping: 1234.
QString formatNumber(qint64 number);
// With `decimals` places and the locale's decimal point, without grouping: 1.5.
QString formatDecimal(double number, int decimals);
// "80%".
QString formatPercent(qint64 percent);
// The shortest text that reads back the same factor, then "x": 1x, 1.25x, 0.5x.
QString formatFactor(double factor);
// 999 → "999", 1500 → "1.5K", 2500000 → "2.5M" (999999 gives "1000.0K").
QString formatCount(qint64 count);
// A length or position: "0:59", "4:05", "1:02:05"; below zero as 0:00.
QString formatClock(qint64 seconds);

// "C:" for Windows-style paths; the volume name for /Volumes/<v>, /media/<user>/<v>,
// /run/media/<user>/<v>, /media/<v> and /mnt/<v>; none otherwise.
std::optional<QString> extractDriveLetter(const QString& path);
// "0 B", "1023 B", "1.5 KB" … "5120.0 TB".
QString formatBytes(qint64 bytes);
QString formatRelativeDate(const QDateTime& time);
QString formatScanTimestamp(const QDateTime& time);
QString formatLastModified(const QDateTime& time);
// The locale's short date with the year in full: month/day/year, unpadded, in
// English (United States); formatLastModified pads day and month beyond a week.
QString formatAddedDate(const QDateTime& time);

// Icon for a file name by its extension: "movie" (mp4, m4v), "stream" (webm) or
// "video_file" (anything else, and no name).
QString iconForVideoExtension(const std::optional<QString>& name);

} // namespace Formatting
