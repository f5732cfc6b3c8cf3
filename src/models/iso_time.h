#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Reading and writing the times stored as text in the library database.
namespace IsoTime {

// Lenient ISO-8601 reader: "T" or a space between date and time, optional
// seconds and fraction ("." or ","), basic or extended form, "Z" or a numeric
// offset. A text without a zone is UTC: that is what SQLite's CURRENT_TIMESTAMP
// column default writes ("2024-05-01 10:20:30"). The result is a UTC time; the
// fraction is kept to the millisecond. Text that does not parse gives none.
std::optional<QDateTime> parse(const QString& text);

// The UTC text the program writes: "2024-05-01T10:20:30.123Z". QDateTime holds
// milliseconds, so no microsecond digits are ever written.
QString toUtcText(const QDateTime& time);

} // namespace IsoTime
