/*
 * Turns one JSON line printed by yt-dlp into a record with cleaned, bounded fields. The template
 * names the keys that read() looks up, so the two must change together. An over-long id rejects
 * the whole record, while a bad title or address affects just its own field.
 */
#include "services/online/playlist_record.h"

#include "services/online/tool_text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A text field as printed: missing, null, "NA" and non-text values read as empty.
QString field(const QJsonObject& object, QLatin1StringView key, qsizetype maxLength) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return {};
    const QString text = ToolText::cleanField(value.toString(), maxLength);
    return text == QLatin1String("NA") ? QString() : text;
}

// A cut id would name something else, so 257 characters are let through and then refused. A
// missing id is an empty string, not a refusal.
std::optional<QString> id(const QJsonObject& object, QLatin1StringView key) {
    // One more than allowed, so that an over-long id is seen and refused.
    QString text = field(object, key, PlaylistRecord::kMaxIdLength + 1);
    if (text.size() > PlaylistRecord::kMaxIdLength)
        return std::nullopt;
    return text;
}

// A shortened address would point elsewhere, so an over-long one is dropped and the record kept.
QString address(const QJsonObject& object, QLatin1StringView key) {
    const QString text = field(object, key, PlaylistRecord::kMaxUrlLength + 1);
    return text.size() > PlaylistRecord::kMaxUrlLength ? QString() : text;
}

} // namespace

const QString PlaylistRecord::kTemplate =
    QStringLiteral("%(.{playlist_id,playlist_title,playlist_thumbnail,id,title,thumbnail})j");

std::optional<PlaylistRecord> PlaylistRecord::read(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    // Valid JSON of another kind, such as an array, is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const auto playlistId = id(object, QLatin1StringView("playlist_id"));
    const auto videoId = id(object, QLatin1StringView("id"));
    if (!playlistId || !videoId)
        return std::nullopt;
    return PlaylistRecord{
        .playlistId = *playlistId,
        .playlistTitle = field(object, QLatin1StringView("playlist_title"), kMaxTitleLength),
        .playlistThumbnail = address(object, QLatin1StringView("playlist_thumbnail")),
        .videoId = *videoId,
        .title = field(object, QLatin1StringView("title"), kMaxTitleLength),
        .thumbnail = address(object, QLatin1StringView("thumbnail")),
    };
}
