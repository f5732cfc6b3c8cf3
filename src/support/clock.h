#pragma once

#include <QDateTime>
#include <functional>

// The wall clock, replaceable in tests so that time rules (expiry, relative dates,
// countdowns) are checked without sleeping.
class Clock {
public:
    static QDateTime now();
    static void setOverride(std::function<QDateTime()> source);
    static void reset();
};
