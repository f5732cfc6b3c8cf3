/*
 * Builds the argument lists for yt-dlp and turns its output into stream URLs, metadata or an error
 * message. The argument builders for the different kinds of run all go through commandLine(),
 * which fixes where options, network limits and link stand. On the way back, readStreams() takes
 * plain lines and readInfoJson() one JSON object, and both let a stream URL through only if
 * isStreamUrl() accepts it. Nothing here starts a process or keeps state between calls.
 */
#include "services/online/ytdlp_command.h"

#include "services/online/playlist_record.h"
#include "services/online/tool_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>
#include <cmath>
#include <limits>

namespace {

const QString kEndOfOptions = QStringLiteral("--");
// A single video's runs: no playlist behind the link, quiet, formats not probed.
const QStringList kSingleVideoOptions{QStringLiteral("--no-playlist"), QStringLiteral("--no-warnings"),
                                      QStringLiteral("--no-check-formats")};

// Bytes that are not valid UTF-8 become replacement characters instead of causing an error.
QString decode(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

// A JSON value as text: none when missing or null; otherwise its text form,
// trimmed, with "", "NA" and "null" counting as none.
std::optional<QString> text(const QJsonValue& value) {
    QString result;
    // Arrays and objects become compact JSON, so a field of an unexpected type still yields text
    // instead of failing the whole read.
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return std::nullopt;
    case QJsonValue::String:
        result = value.toString();
        break;
    case QJsonValue::Bool:
        result = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case QJsonValue::Double:
        // The shortest form that reads back as the same number, so 212.0 becomes "212" and 0.1
        // stays "0.1".
        result = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QJsonValue::Array:
        result = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        break;
    case QJsonValue::Object:
        result = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        break;
    }
    result = result.trimmed();
    if (result.isEmpty() || result == QLatin1String("NA") || result == QLatin1String("null"))
        return std::nullopt;
    return result;
}

// A number is truncated to whole seconds; text must be a whole number.
std::optional<int> duration(const QJsonValue& value) {
    // The number 212.9 gives 212, but the text "212.9" gives none, because toInt() below accepts
    // whole numbers only.
    if (value.isDouble()) {
        const double seconds = std::trunc(value.toDouble());
        // Checked before the cast, since converting a double outside the range of int is undefined
        // behaviour.
        if (!std::isfinite(seconds) || std::abs(seconds) > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(seconds);
    }
    const auto asText = text(value);
    if (!asText)
        return std::nullopt;
    bool ok = false;
    const int seconds = asText->toInt(&ok);
    return ok ? std::optional<int>(seconds) : std::nullopt;
}

} // namespace

namespace YtDlpCommand {

namespace {

std::optional<QString> streamUrl(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString url = value.toString().trimmed();
    return isStreamUrl(url) ? std::optional<QString>(url) : std::nullopt;
}

} // namespace

QString notInstalledMessage() {
    return QCoreApplication::translate(
        "YtDlpCommand",
        "yt-dlp is not installed. Install it with \"sudo apt install yt-dlp\" and try again.");
}

// Within a selector, "/" separates alternatives tried from left to right, and "+" asks for a video
// and an audio stream together. Such a pair makes the tool print two URLs, which is why
// readStreams() looks for up to two.
const std::array<QString, 3> kResolveSelectors{
    QStringLiteral(
        "bestvideo[ext=mp4][vcodec^=avc1][height<=1080]+bestaudio[ext=m4a]/best[ext=mp4][vcodec^=avc1]/"
        "best[ext=mp4]"),
    QStringLiteral("bestvideo[vcodec^=vp9][height<=1080]+bestaudio/best[vcodec^=vp9]"),
    QStringLiteral("best[ext=mp4]/best"),
};

// Joins alternatives like those above into one chain, so a single run can fall through to whatever
// format exists.
const QString kMetadataSelector = QStringLiteral(
    "bestvideo[ext=mp4][vcodec^=avc1][height<=1080]+bestaudio[ext=m4a]/best[ext=mp4][vcodec^=avc1]/"
    "best[ext=mp4]/bestvideo[vcodec^=vp9][height<=1080]+bestaudio/best");

// A folder named yt-dlp does not count as the tool. The bare name leaves the search of the program
// path to the process start.
QString toolPathIn(const QString& executableDir) {
    const QString beside = QDir(executableDir).filePath(QStringLiteral("yt-dlp"));
    return QFileInfo(beside).isFile() ? beside : QStringLiteral("yt-dlp");
}

QString toolPath() {
    return toolPathIn(QCoreApplication::applicationDirPath());
}

// For 720, the chain first asks for H.264 MP4 video of at most 720 rows with M4A audio, then gives
// up the MP4 container, the codec and the audio type in turn, then takes a combined stream within
// 720 rows. Only after that does it drop the height cap, so a taller stream can be returned when
// nothing smaller exists.
QString formatForHeight(int height) {
    const QString h = QString::number(height);
    return QStringLiteral("bestvideo[ext=mp4][vcodec^=avc1][height<=") + h +
           QStringLiteral("]+bestaudio[ext=m4a]/bestvideo[vcodec^=avc1][height<=") + h +
           QStringLiteral("]+bestaudio[ext=m4a]/bestvideo[height<=") + h +
           QStringLiteral("]+bestaudio[ext=m4a]/bestvideo[height<=") + h +
           QStringLiteral("]+bestaudio/best[height<=") + h +
           QStringLiteral("]/bestvideo[ext=mp4][vcodec^=avc1]+bestaudio[ext=m4a]/bestvideo+bestaudio/best");
}

// `trailing` must stay in front of the marker: whatever follows "--" is taken as a link, not as an
// option.
QStringList commandLine(const QStringList& options, NetworkLimits limits, const QString& link,
                        const QStringList& trailing) {
    return options +
           QStringList{QStringLiteral("--extractor-retries"), QString::number(limits.extractorRetries),
                       QStringLiteral("--socket-timeout"), QString::number(limits.socketTimeoutSeconds)} +
           trailing + QStringList{kEndOfOptions, link};
}

QStringList resolveArguments(const QString& format, const QString& url) {
    return commandLine(QStringList{QStringLiteral("--format"), format, QStringLiteral("--get-url")} +
                           kSingleVideoOptions,
                       {.extractorRetries = 1, .socketTimeoutSeconds = 20}, url,
                       {QStringLiteral("--http-chunk-size"), QStringLiteral("10M")});
}

// Unlike a resolution run, this asks for one JSON object instead of bare URLs, so its output
// belongs to readInfoJson().
QStringList metadataArguments(const QString& normalizedUrl) {
    return commandLine(
        QStringList{QStringLiteral("--format"), kMetadataSelector, QStringLiteral("--dump-single-json")} +
            kSingleVideoOptions,
        {.extractorRetries = 3, .socketTimeoutSeconds = 20}, normalizedUrl);
}

QStringList playlistArguments(const QStringList& listing, const QString& url) {
    return commandLine(QStringList{QStringLiteral("--no-warnings"), QStringLiteral("--skip-download")} +
                           listing,
                       {.extractorRetries = 0, .socketTimeoutSeconds = 30}, url);
}

// With "ERROR: a", "ERROR: b" and "more" on three lines, the result is "b". The exit code appears
// in the message only when standard error is blank.
QString failureMessage(const QByteArray& standardError, int exitCode) {
    const QString error = decode(standardError).trimmed();
    const QLatin1String marker("ERROR: ");
    const qsizetype at = error.lastIndexOf(marker);
    if (at >= 0) {
        const qsizetype start = at + marker.size();
        const qsizetype lineEnd = error.indexOf(QLatin1Char('\n'), start);
        // A length of -1 makes mid() take everything to the end, for an error on the last line.
        return error.mid(start, lineEnd < 0 ? -1 : lineEnd - start);
    }
    if (error.isEmpty())
        return QCoreApplication::translate("YtDlpCommand", "yt-dlp failed (code %1)").arg(exitCode);
    return error;
}

bool isStreamUrl(const QString& text) {
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The exit code is checked first, so URLs printed by a failed run are never used. Other lines are
// skipped, and the order of the URLs decides their role: the first is video, the second audio. A
// single URL leaves the audio empty.
YtDlpResult readStreams(const ToolOutput& output) {
    if (output.exitCode != 0)
        throw YtDlpException(failureMessage(output.standardError, output.exitCode));
    QStringList urls;
    for (const QString& line : decode(output.standardOutput).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (isStreamUrl(trimmed))
            urls << trimmed;
        if (urls.size() == 2)
            break;
    }
    if (urls.isEmpty())
        throw YtDlpException(
            QCoreApplication::translate("YtDlpCommand", "No playable URL found for this format."));
    return YtDlpResult{urls[0], urls.size() > 1 ? std::optional<QString>(urls[1]) : std::nullopt};
}

InfoJson readInfoJson(const QByteArray& standardOutput, const std::optional<QString>& fallbackThumbnail) {
    QJsonParseError parseError;
    // Decoding and encoding again replaces invalid bytes, which the JSON parser would otherwise
    // reject together with the whole document.
    const QJsonDocument document = QJsonDocument::fromJson(decode(standardOutput).toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error("malformed JSON: " + parseError.errorString().toStdString());
    if (!document.isObject())
        throw std::runtime_error("the JSON output is not an object");
    const QJsonObject info = document.object();

    InfoJson result;
    // Stored and shown: no control characters, a bounded length.
    if (const auto title = text(info.value(QLatin1String("title")))) {
        // A title that is empty after cleaning is not assigned, so the field keeps its initial
        // value.
        if (QString clean = ToolText::cleanField(*title, PlaylistRecord::kMaxTitleLength); !clean.isEmpty())
            result.metadata.title = std::move(clean);
    }
    result.metadata.thumbnailUrl = text(info.value(QLatin1String("thumbnail")));
    if (!result.metadata.thumbnailUrl)
        result.metadata.thumbnailUrl = fallbackThumbnail;
    result.metadata.durationSeconds = duration(info.value(QLatin1String("duration")));

    // Adaptive streams come as separate video and audio formats.
    const QJsonArray formats = info.value(QLatin1String("requested_formats")).toArray();
    // A missing or differently typed "requested_formats" gives an empty array, so the loop does
    // nothing and the top-level "url" is tried below.
    for (const QJsonValue& element : formats) {
        if (!element.isObject())
            continue;
        const QJsonObject format = element.toObject();
        const auto url = streamUrl(format.value(QLatin1String("url")));
        if (!url)
            continue;
        const QString acodec = format.value(QLatin1String("acodec")).toVariant().toString();
        const QString vcodec = format.value(QLatin1String("vcodec")).toVariant().toString();
        // A missing codec reads as an empty string, not "none". A format without codec fields
        // therefore goes to the video slot, and one with vcodec "none" and no acodec to the audio
        // slot.
        const bool audioOnly = vcodec == QLatin1String("none") && acodec != QLatin1String("none");
        std::optional<QString>& slot = audioOnly ? result.audioUrl : result.videoUrl;
        // The first usable format of each kind wins; later ones are ignored.
        if (!slot)
            slot = url;
    }
    // Also reached when the formats held only audio; that audio URL is kept beside the one found
    // here.
    if (!result.videoUrl)
        result.videoUrl = streamUrl(info.value(QLatin1String("url")));
    return result;
}

} // namespace YtDlpCommand
