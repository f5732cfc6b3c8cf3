#pragma once

#include <QString>
#include <optional>
#include <ostream>

// Readable gtest failure messages for Qt text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
