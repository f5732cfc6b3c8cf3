/*
 * Turns the JSON answers of both search dialects into SubtitleResult lists and ranks them. Each
 * reader parses the body, walks its entries and converts loosely typed values through text(), so a
 * wrong type gives a default instead of an error. A body that is not JSON parses to an empty
 * document and so gives no results. top() is a separate last step that the caller applies.
 */
#include "services/subtitles/subtitle_search_results.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace SubtitleSearchResults {

namespace {

constexpr qsizetype kMaxResults = 100;

// Malformed UTF-8 is replaced rather than failing the whole body.
// A JSON number as a whole number (fractions cut off), anything else 0.
qint64 wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return 0;
    // Qt keeps a JSON integer as a 64-bit value, so large counts avoid the rounding a double
    // brings above 2^53.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    const double real = value.toDouble();
    // Just under the qint64 maximum of about 9.22e18, because casting a double outside the range
    // is undefined. 12.9 gives 12 and 1e300 gives 9.2e18.
    constexpr double limit = 9.2e18;
    return static_cast<qint64>(std::clamp(std::trunc(real), -limit, limit));
}

QString field(const QJsonObject& object, const char* key) {
    return text(object.value(QLatin1String(key))).value_or(QString());
}

} // namespace

QJsonDocument parse(const QByteArray& body) {
    // The detour through QString swaps invalid bytes for U+FFFD, so the JSON parser gets valid
    // UTF-8.
    return QJsonDocument::fromJson(QString::fromUtf8(body).toUtf8());
}

// Gives any JSON value as text, and nothing for null or a missing field. The number 4711 and the
// string "4711" both give "4711"; arrays and objects become compact JSON.
std::optional<QString> text(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
    case QJsonValue::Double:
        return value.toVariant().toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

QList<SubtitleResult> fromApiResponse(const QByteArray& body) {
    QList<SubtitleResult> results;
    for (const QJsonValue& entry : parse(body).object().value(QLatin1String("data")).toArray()) {
        const QJsonObject attributes = entry.toObject().value(QLatin1String("attributes")).toObject();
        const QJsonArray files = attributes.value(QLatin1String("files")).toArray();
        // Without a file there is no id to download by. When several are listed, the first one
        // represents the entry.
        if (files.isEmpty())
            continue;
        const QJsonObject file = files.first().toObject();
        SubtitleResult result;
        result.fileId = text(file.value(QLatin1String("file_id"))).value_or(QStringLiteral("null"));
        // The release name, then "subtitle", stand in only when the field is missing or null. An
        // empty string counts as present.
        result.fileName =
            text(file.value(QLatin1String("file_name")))
                .value_or(
                    text(attributes.value(QLatin1String("release"))).value_or(QStringLiteral("subtitle")));
        result.language = field(attributes, "language");
        result.downloadCount = wholeNumber(attributes.value(QLatin1String("download_count")));
        results.append(result);
    }
    return results;
}

QList<SubtitleResult> fromLegacyResponse(const QByteArray& body) {
    QList<SubtitleResult> results;
    const QJsonDocument document = parse(body);
    for (const QJsonValue& entry : document.array()) {
        const QJsonObject object = entry.toObject();
        SubtitleResult result;
        result.fileId = field(object, "IDSubtitleFile");
        if (result.fileId.isEmpty())
            continue;
        result.fileName = field(object, "SubFileName");
        result.language = field(object, "LanguageName");
        bool parsed = false;
        // Going through text() accepts the count as a string or a number. Text that is not a whole
        // number, such as "n/a", counts as 0.
        const qint64 count = text(object.value(QLatin1String("SubDownloadsCnt")))
                                 .value_or(QStringLiteral("0"))
                                 .toLongLong(&parsed);
        result.downloadCount = parsed ? count : 0;
        result.zipDownloadLink = text(object.value(QLatin1String("ZipDownloadLink")));
        results.append(result);
    }
    return results;
}

QList<SubtitleResult> top(QList<SubtitleResult> results) {
    // A stable sort keeps the server's order among equal counts. It must run before the cut, so
    // that of 150 hits the 50 least downloaded are dropped.
    std::stable_sort(results.begin(), results.end(), [](const SubtitleResult& a, const SubtitleResult& b) {
        return a.downloadCount > b.downloadCount;
    });
    if (results.size() > kMaxResults)
        results.resize(kMaxResults);
    return results;
}

} // namespace SubtitleSearchResults
