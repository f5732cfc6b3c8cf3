#include "services/stream_expiry.h"

#include <QRegularExpression>

namespace {

// Epoch seconds beyond this (the last second of year 9999) cannot be a real
// expiry and would not fit the four-digit year of the stored form.
constexpr qint64 kLatestEpochSecond = 253402300799;

std::optional<QDateTime> expiryOf(const QString& url) {
    static const QRegularExpression kExpire(QStringLiteral("expire[=/](\\d+)"));
    const QRegularExpressionMatch match = kExpire.match(url);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = match.capturedView(1).toLongLong(&ok);
    if (!ok || seconds > kLatestEpochSecond)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000);
}

} // namespace

namespace StreamExpiry {

std::optional<QDateTime> of(const YtDlpResult& result) {
    std::optional<QDateTime> earliest = expiryOf(result.videoUrl);
    if (result.audioUrl && !result.audioUrl->isEmpty()) {
        const auto audio = expiryOf(*result.audioUrl);
        if (audio && (!earliest || *audio < *earliest))
            earliest = audio;
    }
    return earliest;
}

bool isFresh(const YtDlpResult& result, const QDateTime& now) {
    const auto expiry = of(result);
    return !expiry || now < expiry->addSecs(-kSafetyMarginSeconds);
}

QString toText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

} // namespace StreamExpiry
