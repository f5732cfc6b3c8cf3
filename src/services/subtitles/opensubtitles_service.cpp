/*
 * Searches for subtitles and saves a chosen one in a folder beneath the database folder. Searches
 * and downloads take one of two routes, decided on each call by whether the key source yields a
 * key: the JSON API with the key, or the legacy service without it. A download first looks for a
 * file saved earlier under the same id, which ties the file naming on both routes to that lookup.
 * The cleanup methods delete the saved files that the database no longer refers to, and temporary
 * files with this program's prefix.
 */
#include "services/subtitles/opensubtitles_service.h"

#include "database/database_service.h"
#include "database/playback_prefs_repository.h"
#include "models/formatting.h"
#include "services/http/http_client.h"
#include "services/log_categories.h"
#include "services/subtitles/secret_mask.h"
#include "services/subtitles/subtitle_archive.h"
#include "services/subtitles/subtitle_search_results.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtConcurrent>
#include <functional>

namespace {

const QByteArray kUserAgent = QByteArrayLiteral("Corvanel v1.0");
const QByteArray kLegacyUserAgent = QByteArrayLiteral("TemporaryUserAgent");
const QByteArray kJson = QByteArrayLiteral("application/json");
// `cleanupOrphaned` deletes every file in the system's temporary folder that starts with this, so
// it has to stay distinctive.
const QString kTemporaryPrefix = QStringLiteral("corvanel_sub_");

// `base` with an already percent-encoded path appended and an optional encoded query.
QUrl endpoint(const QUrl& base, const QByteArray& encodedPath, const QByteArray& encodedQuery = {}) {
    // Joined as bytes so that escapes such as "%2F" in the path survive. The base loses its
    // trailing slash because the path brings its own: "/x/" and "/api" give "/x/api".
    QByteArray url =
        base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash) + encodedPath;
    if (!encodedQuery.isEmpty())
        url += '?' + encodedQuery;
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

// Every character but the unreserved ones is percent-encoded, so spaces, "/", "&"
// and "+" in a title arrive as they were typed.
QByteArray component(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

// The part of a file id after its last forward slash or backslash, so a download
// always lands directly in the subtitles folder.
QString fileBaseName(const QString& fileId) {
    // "a/b\12" gives "12". Without a separator both searches return -1 and the whole id is kept.
    const qsizetype cut = std::max(fileId.lastIndexOf(u'/'), fileId.lastIndexOf(u'\\'));
    const QString base = fileId.mid(cut + 1);
    // An id ending in a separator leaves nothing, and the two dot names stand for directories, so
    // none of them can name a file.
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        throw SubtitleDownloadException(QCoreApplication::translate(
            "OpenSubtitlesService", "OpenSubtitles returned an unusable file id."));
    return base;
}

// The extension of a listed file name (with its dot), or ".srt" when it has none.
QString extensionOf(const QString& fileName) {
    const QString name = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "movie.en.srt" gives ".srt". A dot in first place only marks a hidden name and one in last
    // place has nothing after it, so both count as no extension.
    if (dot <= 0 || dot == name.size() - 1)
        return QStringLiteral(".srt");
    return name.mid(dot);
}

// A download link taken from a response: only absolute http(s) addresses are
// fetched, never local files or other schemes.
std::optional<QUrl> downloadUrl(const QString& link) {
    // Strict mode rejects a malformed link where the tolerant default would try to repair it.
    const QUrl url(link, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// A file directly in `folder` that an earlier download of the same file id left.
std::optional<QString> earlierDownload(const QString& folder, const QString& baseName) {
    const QDir dir(folder);
    // The complete base name is everything before the last dot, so "123.srt" matches the id "123"
    // whatever extension the download got. Sorting by name makes the choice stable when several
    // files match, and a missing folder simply lists nothing.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (entry.completeBaseName() == baseName)
            return dir.filePath(entry.fileName());
    return std::nullopt;
}

// Opens `file` for writing, creating the subtitles folder when it is missing.
void openForWriting(QSaveFile& file) {
    // The result is not checked here because a folder that could not be created makes the open
    // below fail, and that error is reported.
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    if (!file.open(QIODevice::WriteOnly))
        throw SubtitleDownloadException(
            QCoreApplication::translate("OpenSubtitlesService", "Could not save the subtitle: %1")
                .arg(file.errorString()));
}

// Replaces the target with what was written; any earlier write error surfaces here.
void commit(QSaveFile& file) {
    if (!file.commit())
        throw SubtitleDownloadException(
            QCoreApplication::translate("OpenSubtitlesService", "Could not save the subtitle: %1")
                .arg(file.errorString()));
}

// Looks at the files directly in `folder`, not in its subfolders. The names are collected before
// the first removal, and a file that cannot be removed is left in place without an error.
void removeFiles(const QString& folder,
                 const std::function<bool(const QString& path, const QString& name)>& doomed) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (doomed(path, name))
            QFile::remove(path);
    }
}

// A server that sends its answer a byte at a time holds no transfer for long.
void limitTransfer(HttpRequest& request, const OpenSubtitlesConfig& config) {
    request.stallTimeout = config.stallTimeout;
    request.transferTimeout = config.transferTimeout;
}

// A server's answer as logged: one bounded line however much it sent.
QString logExcerpt(const QString& text) {
    constexpr qsizetype longest = 500;
    if (text.size() <= longest)
        return text;
    // A text of 1200 characters becomes its first 500 followed by the full count.
    return text.left(longest) + QStringLiteral("… (%1 characters)").arg(text.size());
}

} // namespace

OpenSubtitlesService::OpenSubtitlesService(KeySource keySource, OpenSubtitlesConfig config)
    : _keySource(std::move(keySource))
    , _config(std::move(config)) {}

// The source is asked on every call, so a changed key takes effect with the next request. No key
// and an empty key are treated alike.
QString OpenSubtitlesService::_apiKey() const {
    return _keySource().value_or(QString());
}

bool OpenSubtitlesService::hasApiKey() const {
    return !_apiKey().isEmpty();
}

QString OpenSubtitlesService::subtitleDir() {
    return QDir(DatabaseService::databaseFolder()).filePath(QStringLiteral("subtitles"));
}

// The arguments are taken by value because a coroutine may resume after the caller's own strings
// are gone. The service itself is not copied and has to outlive the task.
QCoro::Task<QList<SubtitleResult>> OpenSubtitlesService::search(QString query,
                                                                std::optional<QString> language) const {
    if (hasApiKey()) {
        QList<SubtitleResult> results = co_await _searchApiKey(query, language);
        co_return results;
    }
    QList<SubtitleResult> results = co_await _searchLegacy(query, language);
    co_return results;
}

QCoro::Task<QList<SubtitleResult>>
OpenSubtitlesService::_searchApiKey(QString query, std::optional<QString> language) const {
    QByteArray parameters = "query=" + component(query);
    // The API is asked for all languages by leaving the parameter out, while the legacy route
    // spells "all" in its path.
    if (language && *language != QLatin1String("all"))
        parameters += "&languages=" + component(*language);
    HttpClient client(_config.connectTimeout, _config.maxBytes);
    HttpRequest request;
    request.url = endpoint(_config.apiBase, "/api/v1/subtitles", parameters);
    request.headers = {{"Api-Key", _apiKey().toUtf8()}, {"User-Agent", kUserAgent}, {"Accept", kJson}};
    request.responseTimeout = _config.responseTimeout;
    limitTransfer(request, _config);
    // This request carries the key in a header, so it may not be redirected to another origin.
    request.sameOriginRedirectsOnly = true;
    const std::unique_ptr<HttpResponse> response = co_await client.send(std::move(request));
    // Any other status gives an empty list, which the caller sees just as it sees a search without
    // matches.
    if (response->status() != 200)
        co_return QList<SubtitleResult>();
    const QByteArray body = co_await response->readAll();
    co_return SubtitleSearchResults::top(SubtitleSearchResults::fromApiResponse(body));
}

QCoro::Task<QList<SubtitleResult>>
OpenSubtitlesService::_searchLegacy(QString query, std::optional<QString> language) const {
    // The legacy service takes its search terms as path segments: "up" in "eng" becomes
    // "/search/query-up/sublanguageid-eng".
    const QString languageId = language.value_or(QStringLiteral("all"));
    HttpClient client(_config.connectTimeout, _config.maxBytes);
    HttpRequest request;
    request.url = endpoint(_config.legacyBase,
                           "/search/query-" + component(query) + "/sublanguageid-" + component(languageId));
    request.headers = {{"X-User-Agent", kLegacyUserAgent}, {"Accept", kJson}};
    request.responseTimeout = _config.responseTimeout;
    limitTransfer(request, _config);
    const std::unique_ptr<HttpResponse> response = co_await client.send(std::move(request));
    if (response->status() != 200)
        co_return QList<SubtitleResult>();
    const QByteArray body = co_await response->readAll();
    co_return SubtitleSearchResults::top(SubtitleSearchResults::fromLegacyResponse(body));
}

// Gives the path of the saved file. On failure the key route throws, while the legacy route also
// returns nothing when there is no usable link, no successful answer or no subtitle in the
// archive.
QCoro::Task<std::optional<QString>> OpenSubtitlesService::download(SubtitleResult result) const {
    const QString folder = subtitleDir();
    // Checked before any request, so asking again for a saved subtitle does not touch the network.
    // An unusable id throws here, before either route starts.
    if (const std::optional<QString> earlier = earlierDownload(folder, fileBaseName(result.fileId)))
        co_return earlier;
    if (hasApiKey()) {
        std::optional<QString> path = co_await _downloadApiKey(result, folder);
        co_return path;
    }
    std::optional<QString> path = co_await _downloadLegacy(result, folder);
    co_return path;
}

// Works in two steps: a POST with the file id asks for a link, then a second request fetches the
// file from it.
QCoro::Task<std::optional<QString>> OpenSubtitlesService::_downloadApiKey(SubtitleResult result,
                                                                          QString folder) const {
    // Read once, so that the header and the mask below use the same key even if the source changes
    // during the request.
    const QString key = _apiKey();
    bool numeric = false;
    const qint64 number = result.fileId.toLongLong(&numeric);
    // An id such as "123" is sent as a JSON number, and one such as "12a" stays a string.
    const QJsonObject fileIdBody{
        {QStringLiteral("file_id"), numeric ? QJsonValue(number) : QJsonValue(result.fileId)}};

    HttpClient client(_config.connectTimeout, _config.maxBytes);
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = endpoint(_config.apiBase, "/api/v1/download");
    request.headers = {
        {"Api-Key", key.toUtf8()}, {"User-Agent", kUserAgent}, {"Content-Type", kJson}, {"Accept", kJson}};
    request.body = QJsonDocument(fileIdBody).toJson(QJsonDocument::Compact);
    request.responseTimeout = _config.responseTimeout;
    limitTransfer(request, _config);
    request.sameOriginRedirectsOnly = true;
    const std::unique_ptr<HttpResponse> response = co_await client.send(std::move(request));
    // Read before the status is looked at, because a refusal explains itself in the body.
    const QByteArray body = co_await response->readAll();
    // Should the service ever echo the key, in whatever encoding, it still goes
    // neither to the log nor to the user.
    const SecretMask mask(key);
    const auto hideKey = [&mask](const QString& text) { return mask.masked(text); };
    // Masked before the log excerpt is cut; the other way round, a key lying across the cut would
    // leave an unrecognised fragment.
    const QString shown = hideKey(QString::fromUtf8(body));
    qCInfo(lcOpenSubtitles).noquote() << QStringLiteral("[OpenSubtitles] /download -> %1: %2")
                                             .arg(response->status())
                                             .arg(logExcerpt(shown));
    // The message is masked after it has been taken out of the JSON, since decoding escapes can
    // bring out text that looked different in the raw body.
    if (response->status() != 200)
        throw SubtitleDownloadException(
            hideKey(apiErrorMessage(response->status(), QString::fromUtf8(body))));

    const QJsonObject answer = SubtitleSearchResults::parse(body).object();
    const QJsonValue link = answer.value(QLatin1String("link"));
    // A successful status does not guarantee a link. The service's own message is preferred as the
    // explanation, with a general one when it sent none.
    if (!link.isString()) {
        const QString message =
            hideKey(SubtitleSearchResults::text(answer.value(QLatin1String("message"))).value_or(QString()));
        throw SubtitleDownloadException(
            message.isEmpty() ? QCoreApplication::translate("OpenSubtitlesService",
                                                            "OpenSubtitles did not return a download link.")
                              : message);
    }
    const std::optional<QUrl> url = downloadUrl(link.toString());
    if (!url)
        throw SubtitleDownloadException(QCoreApplication::translate(
            "OpenSubtitlesService", "OpenSubtitles returned an unusable download link."));

    // A fresh request without the key header, since the link comes from the response and may lead
    // to another host.
    HttpRequest fileRequest;
    fileRequest.url = *url;
    fileRequest.responseTimeout = _config.fileResponseTimeout;
    limitTransfer(fileRequest, _config);
    const std::unique_ptr<HttpResponse> file = co_await client.send(std::move(fileRequest));
    if (file->status() != 200)
        throw SubtitleDownloadException(
            QCoreApplication::translate("OpenSubtitlesService", "File download failed (HTTP %1).")
                .arg(file->status()));
    // The name has to be the base name of the id plus one extension, or `earlierDownload` would
    // not find the file next time.
    const QString path = QDir(folder).filePath(fileBaseName(result.fileId) + extensionOf(result.fileName));
    // Written under a temporary name and renamed at the end, so a broken transfer
    // never leaves a partial file that a later download would take for complete.
    QSaveFile target(path);
    openForWriting(target);
    co_await file->writeTo(target);
    commit(target);
    co_return path;
}

// The link came with the search result, so one request is enough. Too large a subtitle and a
// failed save throw; the other failures return nothing, as does a result that has no link.
QCoro::Task<std::optional<QString>> OpenSubtitlesService::_downloadLegacy(SubtitleResult result,
                                                                          QString folder) const {
    const std::optional<QUrl> url = downloadUrl(result.zipDownloadLink.value_or(QString()));
    if (!url)
        co_return std::nullopt;
    HttpClient client(_config.connectTimeout, _config.maxBytes);
    HttpRequest request;
    request.url = *url;
    request.headers = {{"X-User-Agent", kLegacyUserAgent}};
    request.responseTimeout = _config.fileResponseTimeout;
    limitTransfer(request, _config);
    const std::unique_ptr<HttpResponse> response = co_await client.send(std::move(request));
    if (response->status() != 200)
        co_return std::nullopt;
    const QByteArray archive = co_await response->readAll();
    // The limit is applied to the unpacked subtitle as well, because a small archive can expand to
    // far more than its own size.
    const SubtitleArchive::Extracted subtitle = SubtitleArchive::firstSubtitle(archive, _config.maxBytes);
    if (subtitle.outcome == SubtitleArchive::Extracted::Outcome::TooLarge)
        throw SubtitleDownloadException(
            QCoreApplication::translate("OpenSubtitlesService",
                                        "The subtitle in the archive is larger than %1.")
                .arg(Formatting::formatBytes(_config.maxBytes)));
    if (subtitle.outcome == SubtitleArchive::Extracted::Outcome::NotFound)
        co_return std::nullopt;
    // The extension comes from the archive, unlike on the key route, where the listed file name
    // supplies it.
    const QString path = QDir(folder).filePath(fileBaseName(result.fileId) + subtitle.extension);
    QSaveFile target(path);
    openForWriting(target);
    target.write(subtitle.content);
    commit(target);
    co_return path;
}

// For 401 and 429 the text is fixed whatever the body says; for the other statuses the service's
// own words come first and the text here is the fallback.
QString OpenSubtitlesService::apiErrorMessage(int status, const QString& body) {
    // A body that is not a JSON object gives an empty object, which leads to the fallback texts.
    const QJsonObject object = QJsonDocument::fromJson(body.toUtf8()).object();
    QString told;
    // "message" wins over "error", but an empty or non-text "message" is passed over.
    for (const char* key : {"message", "error"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString() && !value.toString().isEmpty()) {
            told = value.toString();
            break;
        }
    }
    const auto orTold = [&told](const QString& fallback) { return told.isEmpty() ? fallback : told; };
    switch (status) {
    case 401:
        return QCoreApplication::translate("OpenSubtitlesService",
                                           "Invalid API key — check the key pasted in Settings.");
    case 403:
        return orTold(QCoreApplication::translate("OpenSubtitlesService",
                                                  "API key rejected (403). It may not be approved yet."));
    case 406:
        return orTold(QStringLiteral(
            "Daily download quota used up for this key (OpenSubtitles free tier: ~20-100/day)."));
    case 429:
        return QCoreApplication::translate("OpenSubtitlesService",
                                           "Rate limited by OpenSubtitles — wait a bit and try again.");
    default:
        // The status is filled into the fallback before the choice is made, so a "%1" in the
        // service's own text stays untouched. A 500 without a message reads "OpenSubtitles
        // returned HTTP 500."
        return orTold(QCoreApplication::translate("OpenSubtitlesService", "OpenSubtitles returned HTTP %1.")
                          .arg(status));
    }
}

// Deletes every saved subtitle that is not in `referencedPaths`, so an empty set empties the
// folder.
QCoro::Task<> OpenSubtitlesService::cleanupOrphaned(QSet<QString> referencedPaths) {
    const QString folder = subtitleDir();
    const QString temporary = QDir::tempPath();
    // Runs on a pool thread so that slow disk access does not hold up the caller. The lambda
    // captures copies and depends on nothing that belongs to the coroutine.
    QFuture<void> work = QtConcurrent::run([folder, temporary, referencedPaths] {
        // Paths are compared as text, so a reference has to be spelled just as `subtitleDir` and
        // the file name are joined here.
        removeFiles(folder,
                    [&](const QString& path, const QString&) { return !referencedPaths.contains(path); });
        removeFiles(temporary,
                    [](const QString&, const QString& name) { return name.startsWith(kTemporaryPrefix); });
    });
    co_await work;
}

// `database` is held by reference across the wait, so it has to outlive the task.
QCoro::Task<> OpenSubtitlesService::cleanupUnreferenced(DatabaseService& database) {
    // A new library refers to no subtitles yet, so without this check every saved file would count
    // as orphaned and be deleted.
    if (database.startedNewLibrary()) {
        qCInfo(lcOpenSubtitles).noquote()
            << "[OpenSubtitles] A new library was started; downloaded subtitles are kept.";
        co_return;
    }
    // The references are read in full before anything is deleted; if reading them throws, no file
    // is touched.
    const QSet<QString> referenced = co_await PlaybackPrefsRepository(database).allReferencedSubtitlePaths();
    co_await cleanupOrphaned(referenced);
}
