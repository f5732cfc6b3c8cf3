#include "models/iso_time.h"

#include <ctime>

namespace IsoTime {
namespace {

// A cursor over the text. The grammar (basic or extended form):
//   [+-]YYYY[YY] -?MM -?DD [ [T ]hh [ :?mm [ :?ss [ [.,]fraction ] ] ] [ ' '?Z | ' '?±hh[:?mm] ] ]
// Written by hand: history lists parse thousands of these at a time.
class Cursor {
public:
    explicit Cursor(QStringView text, qsizetype pos = 0)
        : _text(text)
        , _pos(pos) {}

    bool atEnd() const { return _pos == _text.size(); }
    bool peek(char16_t c) const { return !atEnd() && _text[_pos] == c; }
    bool peekDigit() const { return !atEnd() && _text[_pos].isDigit() && _text[_pos].unicode() < 128; }
    bool take(char16_t c) {
        if (!peek(c))
            return false;
        ++_pos;
        return true;
    }
    // Exactly `count` ASCII digits.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!peekDigit())
                return false;
            value = value * 10 + (_text[_pos++].unicode() - u'0');
        }
        return true;
    }
    qsizetype pos() const { return _pos; }

private:
    QStringView _text;
    qsizetype _pos;
};

struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    int offsetMinutes = 0; // east of UTC
};

// Everything after the year.
bool parseRest(Cursor c, Parts& p) {
    c.take(u'-');
    if (!c.digits(2, p.month))
        return false;
    c.take(u'-');
    if (!c.digits(2, p.day))
        return false;
    if (c.atEnd())
        return true;
    if (!c.take(u'T') && !c.take(u' '))
        return false;
    if (!c.digits(2, p.hour))
        return false;
    if (c.peek(u':') || c.peekDigit()) {
        c.take(u':');
        if (!c.digits(2, p.minute))
            return false;
        if (c.peek(u':') || c.peekDigit()) {
            c.take(u':');
            if (!c.digits(2, p.second))
                return false;
            if (c.take(u'.') || c.take(u',')) {
                int digit = 0;
                if (!c.digits(1, digit))
                    return false;
                int count = 1;
                p.millis = digit * 100;
                while (c.peekDigit()) {
                    c.digits(1, digit);
                    if (++count <= 3) // finer than milliseconds is dropped
                        p.millis += digit * (count == 2 ? 10 : 1);
                }
            }
        }
    }
    const bool spaced = c.take(u' '); // only before a zone
    if (c.take(u'Z') || c.take(u'z'))
        return c.atEnd();
    const bool east = c.take(u'+');
    if (!east && !c.take(u'-'))
        return !spaced && c.atEnd();
    int hours = 0;
    int minutes = 0;
    if (!c.digits(2, hours))
        return false;
    if (c.peek(u':') || c.peekDigit()) {
        c.take(u':');
        if (!c.digits(2, minutes))
            return false;
    }
    if (hours * 60 + minutes >= 24 * 60)
        return false;
    p.offsetMinutes = (hours * 60 + minutes) * (east ? 1 : -1);
    return c.atEnd();
}

} // namespace

std::optional<QDateTime> parse(const QString& text) {
    Cursor start(text);
    const bool negative = start.take(u'-');
    if (!negative)
        start.take(u'+');
    // The year has 4 to 6 digits; in the basic form the month follows without a
    // separator, so try the longest year that leaves a valid rest.
    Parts p;
    bool parsed = false;
    for (int yearDigits = 6; yearDigits >= 4 && !parsed; --yearDigits) {
        p = Parts{};
        Cursor c(text, start.pos());
        if (c.digits(yearDigits, p.year) && parseRest(Cursor(text, c.pos()), p))
            parsed = true;
    }
    if (!parsed)
        return std::nullopt;
    const QDate date(negative ? -p.year : p.year, p.month, p.day);
    const QTime time(p.hour, p.minute, p.second, p.millis);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The wall-clock time was at the offset: subtract it to get UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-qint64(p.offsetMinutes) * 60);
}

QDateTime toLocal(const QDateTime& time) {
    const qint64 msecs = time.toMSecsSinceEpoch();
    const time_t seconds = time_t(msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000);
    tm parts{};
    if (!localtime_r(&seconds, &parts))
        return time.toLocalTime();
    return time.toOffsetFromUtc(int(parts.tm_gmtoff));
}

// Converts first, because the Z is only appended as text.
QString toUtcText(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

} // namespace IsoTime
