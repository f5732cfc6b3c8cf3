#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

// When buffering on an online stream says the network cannot keep up: three
// buffering starts within 30 seconds. After a step down the next 25 seconds are
// not counted, so the lower quality gets a chance to fill its cache.
class SlowNetworkRule {
public:
    static constexpr qint64 kWindowSeconds = 30;
    static constexpr qint64 kQuietSeconds = 25;
    static constexpr int kStartsToLower = 3;

    // The next stream height below `height` (0 is automatic): 720, 480, 360, then none.
    static std::optional<int> nextLowerHeight(int height);

    // Counts a buffering start at `now`; true when the quality should be lowered.
    bool recordBuffering(const QDateTime& now);
    // The quality was lowered at `now`: the count starts over.
    void markDownscale(const QDateTime& now);
    // Forgets everything (another video, or a quality the user chose).
    void reset();

private:
    QList<QDateTime> _bufferingTimes;
    std::optional<QDateTime> _lastDownscale;
};
