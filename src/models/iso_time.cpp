/*
 * Reads a time text with one pattern, checks that its fields form a real date and time and shifts
 * them to UTC; writing converts to UTC and prints three fraction digits.
 */
#include "models/iso_time.h"

#include <QRegularExpression>

namespace IsoTime {

std::optional<QDateTime> parse(const QString& text) {
    // year, month, day [sep hour [minute [second [fraction]]] [zone]]
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                       "(?:[T ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                       "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    // Groups that took no part in the match are empty and convert to 0, so a date alone means
    // midnight UTC.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    const QString fraction = m.captured(7);
    // Pads or cuts to three digits: "5" gives 500, "123456" gives 123.
    const int millis = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    const QTime time(hour, minute, second, millis);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    QDateTime result(date, time, Qt::UTC);
    // Group 9 is the offset's sign, empty for "Z" or no zone. 10:20 at +02:00 adds -120 minutes,
    // giving 08:20 UTC.
    if (!m.captured(9).isEmpty()) {
        const int offsetMinutes = m.captured(10).toInt() * 60 + m.captured(11).toInt();
        if (offsetMinutes >= 24 * 60)
            return std::nullopt;
        // The wall-clock time was at the offset: subtract it to get UTC.
        result = result.addSecs(qint64(m.captured(9) == u"+" ? -offsetMinutes : offsetMinutes) * 60);
    }
    return result;
}

// Converts first, because the Z is only appended as text.
QString toUtcText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

} // namespace IsoTime
