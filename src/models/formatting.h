#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Display texts for sizes, times and paths, shared by the screens, the store and
// the scanner. Time routines measure against Clock::now() (local time).
namespace Formatting {

// "C:" for Windows-style paths; the volume name for /Volumes/<v>, /media/<user>/<v>,
// /run/media/<user>/<v>, /media/<v> and /mnt/<v>; none otherwise.
std::optional<QString> extractDriveLetter(const QString& path);
// "0 B", "1023 B", "1.5 KB" … "5120.0 TB".
QString formatBytes(qint64 bytes);
QString formatRelativeDate(const QDateTime& time);
QString formatScanTimestamp(const QDateTime& time);
QString formatLastModified(const QDateTime& time);
// month/day/year, unpadded.
QString formatAddedDate(const QDateTime& time);

// Icon for a file name by its extension: "movie" (mp4, m4v), "stream" (webm) or
// "video_file" (anything else, and no name).
QString iconForVideoExtension(const std::optional<QString>& name);

} // namespace Formatting
