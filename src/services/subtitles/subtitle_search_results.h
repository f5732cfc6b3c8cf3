#pragma once

#include "services/subtitles/opensubtitles_service.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <optional>

// Reads the search answers of both dialects of the subtitle service. Bodies come
// from the network: anything malformed or missing gives fewer hits, never an error.
namespace SubtitleSearchResults {

// Hits of a key-based search ({"data": [{"attributes": {"files": [...]}}]}).
QList<SubtitleResult> fromApiResponse(const QByteArray& body);
// Hits of a keyless search (a list of objects), without those that have no file id.
QList<SubtitleResult> fromLegacyResponse(const QByteArray& body);
// The 100 most downloaded hits, most downloaded first; equal counts keep their order.
QList<SubtitleResult> top(QList<SubtitleResult> results);

// A body read as UTF-8, malformed bytes replaced, and parsed as JSON (null when
// it is not JSON).
QJsonDocument parse(const QByteArray& body);

// A JSON value written as text: strings as they are, numbers as written, null and
// missing values absent.
std::optional<QString> text(const QJsonValue& value);

} // namespace SubtitleSearchResults
