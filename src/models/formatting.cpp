/*
 * Turns paths, sizes, times, counts and lengths into short display texts. Numbers go through
 * locale() and the wording through Texts::tr, so digits, separators and language follow the user.
 * The time functions measure age against Clock::now() and move from elapsed units to a date as the
 * age grows.
 */
#include "models/formatting.h"

#include "support/clock.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

// The catalogue's context of these texts.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Formatting)
};

// The locale's short date with the year in full ("yy" alone is ambiguous across
// centuries), and with two-digit days and months when `padded`.
QString shortDate(const QDate& d, bool padded) {
    // In US English "M/d/yy" becomes "M/d/yyyy", and "MM/dd/yyyy" when padded. The check for
    // "yyyy" comes first because replacing "yy" inside it would double the year.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    if (padded) {
        // The lookarounds match a letter standing alone, so "dd" or "MMM" stays as it is.
        static const QRegularExpression day(QStringLiteral("(?<!d)d(?!d)"));
        static const QRegularExpression month(QStringLiteral("(?<!M)M(?!M)"));
        format.replace(day, QStringLiteral("dd")).replace(month, QStringLiteral("MM"));
    }
    return locale().toString(d, format);
}

// Compares the day number alone, so 5 March matches 5 April; callers pair it with a limit of 24
// hours.
bool sameDayOfMonth(const QDateTime& time) {
    return time.toLocalTime().date().day() == Clock::now().date().day();
}

} // namespace

std::optional<QString> extractDriveLetter(const QString& path) {
    if (path.size() > 1 && path.at(1) == u':')
        return path.left(1).toUpper() + QStringLiteral(":");
    // The leading slash makes the first part empty: "/Volumes/Disk/a" splits into "", "Volumes",
    // "Disk", "a", which puts the volume at index 2.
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
    // Must follow the check for the user's own folder, which would otherwise be taken as the
    // drive: here "/mnt/data/x" gives "data".
    if (path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/mnt/")))
        return parts.size() >= 3 ? std::optional<QString>(parts.at(2)) : std::nullopt;
    return std::nullopt;
}

QString formatBytes(qint64 bytes) {
    // QT_TRANSLATE_NOOP only marks the texts for the catalogue; the lookup happens in Texts::tr at
    // each call, so its context must be the same "Formatting".
    static const std::array<const char*, 5> units = {
        QT_TRANSLATE_NOOP("Formatting", "%1 B"), QT_TRANSLATE_NOOP("Formatting", "%1 KB"),
        QT_TRANSLATE_NOOP("Formatting", "%1 MB"), QT_TRANSLATE_NOOP("Formatting", "%1 GB"),
        QT_TRANSLATE_NOOP("Formatting", "%1 TB")};
    if (bytes < 1)
        return Texts::tr(units[0]).arg(formatNumber(0));
    double value = double(bytes);
    std::size_t unit = 0;
    // Stops at the last unit, so larger sizes stay in TB. 1536 is divided once and gives "1.5 KB";
    // below 1024 the exact byte count is shown.
    while (value >= 1024 && unit < units.size() - 1) {
        value /= 1024;
        ++unit;
    }
    return Texts::tr(units[unit]).arg(unit == 0 ? formatNumber(bytes) : formatDecimal(value, 1));
}

QString formatRelativeDate(const QDateTime& time) {
    const qint64 seconds = elapsedSeconds(time);
    // A time in the future has negative seconds and also ends here.
    if (seconds < 60)
        return Texts::tr("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return Texts::tr("%1 min ago").arg(formatNumber(minutes));
    const qint64 hours = minutes / 60;
    // Yesterday means 24 to 47 full hours ago, not the calendar day before. 5400 seconds make 90
    // minutes, then 1 hour, hence the singular text below.
    if (hours >= 24 && hours <= 47)
        return Texts::tr("Yesterday");
    if (hours >= 48)
        return shortDate(time.toLocalTime().date(), false);
    return hours == 1 ? Texts::tr("%1 hour ago").arg(formatNumber(hours))
                      : Texts::tr("%1 hours ago").arg(formatNumber(hours));
}

QString formatScanTimestamp(const QDateTime& time) {
    // Both tests are needed: at 01:00 a scan from 23:00 is only 2 hours old but falls on another
    // day, so it reads "2 hours ago".
    if (elapsedSeconds(time) / 3600 < 24 && sameDayOfMonth(time))
        return Texts::tr("Today at %1")
            .arg(locale().toString(time.toLocalTime().time(), QLocale::ShortFormat));
    return formatRelativeDate(time);
}

QString formatLastModified(const QDateTime& time) {
    // A modification time in the future (clock skew, copied files) counts as now.
    const qint64 seconds = std::max<qint64>(0, elapsedSeconds(time));
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return Texts::tr("%1m ago").arg(formatNumber(minutes));
    const qint64 hours = minutes / 60;
    if (hours < 24 && sameDayOfMonth(time))
        return Texts::tr("%1h ago").arg(formatNumber(hours));
    const qint64 days = hours / 24;
    if (days == 1)
        return Texts::tr("Yesterday");
    if (days < 7)
        return Texts::tr("%1d ago").arg(formatNumber(days));
    // From seven full days on, the date is shown with two-digit day and month.
    return shortDate(time.toLocalTime().date(), true);
}

QString formatAddedDate(const QDateTime& time) {
    return shortDate(time.toLocalTime().date(), false);
}

QLocale locale() {
    // By its name: the system locale answers with the C formats of a category left
    // unset, beside the language of another.
    const QLocale user(QLocale().name());
    // A C locale has no user language behind it, so US English formats stand in.
    return user.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : user;
}

QString formatNumber(qint64 number) {
    // The option is set on a copy, so grouping is dropped here alone: 1234567 stays without
    // separators.
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(number);
}

QString formatDecimal(double number, int decimals) {
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(number, 'f', decimals);
}

QString formatPercent(qint64 percent) {
    return Texts::tr("%1%").arg(formatNumber(percent));
}

QString formatFactor(double factor) {
    // The shortest form drops needless digits: 2.0 gives "2x" and 1.25 gives "1.25x" in English.
    return Texts::tr("%1x").arg(locale().toString(factor, 'g', QLocale::FloatingPointShortest));
}

QString formatCount(qint64 count) {
    // Millions are tested first; 2500000 gives "2.5M", 1500 gives "1.5K", and anything below 1000,
    // negatives included, is written in full.
    if (count > 999999)
        return Texts::tr("%1M").arg(formatDecimal(double(count) / 1000000.0, 1));
    if (count < 1000)
        return formatNumber(count);
    return Texts::tr("%1K").arg(formatDecimal(double(count) / 1000.0, 1));
}

QString formatClock(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0); // a damaged negative length shows as 0:00
    const auto twoDigits = [](qint64 value) {
        // Pads with the locale's own zero, so both digits come from the same script.
        return value < 10 ? formatNumber(0) + formatNumber(value) : formatNumber(value);
    };
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, "1:02:05"; 65 seconds give
    // "1:05", without an hour part.
    const qint64 h = seconds / 3600;
    const qint64 m = seconds % 3600 / 60;
    const qint64 s = seconds % 60;
    if (h == 0)
        return formatNumber(m) + u':' + twoDigits(s);
    return formatNumber(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
}

QString iconForVideoExtension(const std::optional<QString>& name) {
    if (!name)
        return QStringLiteral("video_file");
    const qsizetype dot = name->lastIndexOf(u'.');
    // Only the part after the last dot counts, in lower case, so "a.b.MP4" is "mp4". A name
    // without a dot gets the general icon.
    const QString extension = dot < 0 ? QString() : name->mid(dot + 1).toLower();
    if (extension == QLatin1String("mp4") || extension == QLatin1String("m4v"))
        return QStringLiteral("movie");
    if (extension == QLatin1String("webm"))
        return QStringLiteral("stream");
    return QStringLiteral("video_file");
}

} // namespace Formatting
