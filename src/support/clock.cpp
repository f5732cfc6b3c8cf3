/*
 * Gives the system's local time unless an override is installed, which then answers each now()
 * until reset().
 */
#include "support/clock.h"

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Clock::now() {
    const auto& s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void Clock::setOverride(std::function<QDateTime()> s) {
    source() = std::move(s);
}

void Clock::reset() {
    source() = nullptr;
}
