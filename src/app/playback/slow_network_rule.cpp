/*
 * Judges buffering by a sliding list of start times; markDownscale empties it and opens the quiet
 * time, and reset ends both.
 */
#include "app/playback/slow_network_rule.h"

std::optional<int> SlowNetworkRule::nextLowerHeight(int height) {
    if (height < 1)
        return 720;
    for (const int lower : {720, 480, 360}) {
        if (lower < height)
            return lower;
    }
    return std::nullopt;
}

bool SlowNetworkRule::recordBuffering(const QDateTime& now) {
    if (_lastDownscale && _lastDownscale->secsTo(now) < kQuietSeconds)
        return false;
    _bufferingTimes.append(now);
    // A start exactly 30 seconds old still counts: 0, 20 and 30 give true, but 0, 20 and 31 do
    // not.
    _bufferingTimes.removeIf([&](const QDateTime& time) { return time.secsTo(now) > kWindowSeconds; });
    return _bufferingTimes.size() >= kStartsToLower;
}

void SlowNetworkRule::markDownscale(const QDateTime& now) {
    _bufferingTimes.clear();
    _lastDownscale = now;
}

void SlowNetworkRule::reset() {
    _bufferingTimes.clear();
    _lastDownscale.reset();
}
