#include "models/formatting.h"

#include "support/clock.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace Formatting {
namespace {

// Whole units of now − time, truncated toward zero like a duration's inMinutes.
qint64 elapsedSeconds(const QDateTime& time) {
    return time.secsTo(Clock::now());
}

QString loginName() {
    QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? qEnvironmentVariable("LOGNAME") : name;
}

QString unpaddedDate(const QDate& d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

bool sameDayOfMonth(const QDateTime& time) {
    return time.toLocalTime().date().day() == Clock::now().date().day();
}

} // namespace

std::optional<QString> extractDriveLetter(const QString& path) {
    if (path.size() > 1 && path.at(1) == u':')
        return path.left(1).toUpper() + QStringLiteral(":");
    const QStringList parts = path.split(u'/');
    if (path.startsWith(QLatin1String("/Volumes/")))
        return parts.size() > 2 ? std::optional<QString>(parts.at(2)) : std::nullopt;
    // Removable media of a desktop session: /run/media/<user>/<volume>, and
    // /media/<user>/<volume> for the logged-in user. The volume names the drive.
    if (path.startsWith(QLatin1String("/run/media/")))
        return parts.size() > 4 ? std::optional<QString>(parts.at(4)) : std::nullopt;
    if (path.startsWith(QLatin1String("/media/")) && parts.size() > 3 && !loginName().isEmpty() &&
        parts.at(2) == loginName())
        return parts.at(3);
    if (path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/mnt/")))
        return parts.size() >= 3 ? std::optional<QString>(parts.at(2)) : std::nullopt;
    return std::nullopt;
}

QString formatBytes(qint64 bytes) {
    if (bytes < 1)
        return QStringLiteral("0 B");
    static const std::array<const char*, 5> units = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit < units.size() - 1) {
        value /= 1024;
        ++unit;
    }
    const QString number = unit == 0 ? QString::number(bytes) : QString::number(value, 'f', 1);
    return number + u' ' + QLatin1String(units[unit]);
}

QString formatRelativeDate(const QDateTime& time) {
    const qint64 seconds = elapsedSeconds(time);
    if (seconds < 60)
        return QCoreApplication::translate("Formatting", "just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QCoreApplication::translate("Formatting", "%1 min ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours >= 24 && hours <= 47)
        return QCoreApplication::translate("Formatting", "Yesterday");
    if (hours >= 48)
        return unpaddedDate(time.toLocalTime().date());
    return hours == 1 ? QCoreApplication::translate("Formatting", "%1 hour ago").arg(hours)
                      : QCoreApplication::translate("Formatting", "%1 hours ago").arg(hours);
}

QString formatScanTimestamp(const QDateTime& time) {
    if (elapsedSeconds(time) / 3600 < 24 && sameDayOfMonth(time)) {
        const QTime t = time.toLocalTime().time();
        const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QCoreApplication::translate("Formatting", "Today at %1:%2 %3")
            .arg(hour12)
            .arg(t.minute(), 2, 10, QLatin1Char('0'))
            .arg(t.hour() < 12 ? QCoreApplication::translate("Formatting", "AM")
                               : QCoreApplication::translate("Formatting", "PM"));
    }
    return formatRelativeDate(time);
}

QString formatLastModified(const QDateTime& time) {
    // A modification time in the future (clock skew, copied files) counts as now.
    const qint64 seconds = std::max<qint64>(0, elapsedSeconds(time));
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QCoreApplication::translate("Formatting", "%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24 && sameDayOfMonth(time))
        return QCoreApplication::translate("Formatting", "%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days == 1)
        return QCoreApplication::translate("Formatting", "Yesterday");
    if (days < 7)
        return QCoreApplication::translate("Formatting", "%1d ago").arg(days);
    const QDate d = time.toLocalTime().date();
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QString formatAddedDate(const QDateTime& time) {
    return unpaddedDate(time.toLocalTime().date());
}

QString iconForVideoExtension(const std::optional<QString>& name) {
    if (!name)
        return QStringLiteral("video_file");
    const qsizetype dot = name->lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name->mid(dot + 1).toLower();
    if (extension == QLatin1String("mp4") || extension == QLatin1String("m4v"))
        return QStringLiteral("movie");
    if (extension == QLatin1String("webm"))
        return QStringLiteral("stream");
    return QStringLiteral("video_file");
}

} // namespace Formatting
