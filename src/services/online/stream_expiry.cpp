#include "services/online/stream_expiry.h"

#include <QRegularExpression>

namespace {

// Epoch seconds beyond this (the last second of year 9999) cannot be a real
// expiry and would not fit the four-digit year of the stored form.
constexpr qint64 kLatestEpochSecond = 253402300799;

// The expiry written in a stream URL, in seconds since the Unix epoch.
std::optional<qint64> expirySeconds(const QString& url) {
    static const QRegularExpression kExpire(QStringLiteral("expire[=/](\\d+)"));
    const QRegularExpressionMatch match = kExpire.match(url);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = match.capturedView(1).toLongLong(&ok);
    if (!ok || seconds > kLatestEpochSecond)
        return std::nullopt;
    return seconds;
}

// The earlier expiry of the two URLs. Kept in epoch seconds: converting to local
// time costs a time-zone lookup, too slow for the cache-hit path.
std::optional<qint64> earliestExpirySeconds(const YtDlpResult& result) {
    std::optional<qint64> earliest = expirySeconds(result.videoUrl);
    if (result.audioUrl && !result.audioUrl->isEmpty()) {
        const auto audio = expirySeconds(*result.audioUrl);
        if (audio && (!earliest || *audio < *earliest))
            earliest = audio;
    }
    return earliest;
}

} // namespace

namespace StreamExpiry {

std::optional<QDateTime> of(const YtDlpResult& result) {
    const auto seconds = earliestExpirySeconds(result);
    return seconds ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(*seconds * 1000)) : std::nullopt;
}

bool isFresh(const YtDlpResult& result, const QDateTime& now) {
    const auto seconds = earliestExpirySeconds(result);
    return !seconds || now.toMSecsSinceEpoch() < (*seconds - kSafetyMarginSeconds) * 1000;
}

QString toText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

} // namespace StreamExpiry
