#pragma once

#include "models/ytdlp_types.h"

#include <QDateTime>
#include <optional>

// Stream URLs of the online services carry their own expiry ("expire=<epoch
// seconds>" or "/expire/<epoch seconds>"). These rules read it and decide whether
// a stream may still be handed out.
namespace StreamExpiry {

// A stream is not handed out within this margin of its expiry.
inline constexpr qint64 kSafetyMarginSeconds = 5 * 60;

// The earlier expiry of the video and audio URLs, in local time; none when
// neither carries one.
std::optional<QDateTime> of(const YtDlpResult& result);

// True when the result has no expiry, or `now` is strictly before its expiry
// minus the safety margin.
bool isFresh(const YtDlpResult& result, const QDateTime& now);

// The stored form of a cache row's expiry: local time as
// "yyyy-MM-ddTHH:mm:ss.zzz", which sorts and compares as text.
QString toText(const QDateTime& time);

} // namespace StreamExpiry
