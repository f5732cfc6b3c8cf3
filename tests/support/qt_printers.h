/*
 * googletest finds these overloads through the argument's namespace, so they stay in the global
 * one beside the Qt types; the quotes make empty strings visible.
 */
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable gtest failure messages for Qt text and point types.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}
