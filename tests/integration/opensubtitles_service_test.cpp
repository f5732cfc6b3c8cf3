/*
 * Runs the subtitle service against HTTP servers on the local machine and checks what it sends,
 * returns, stores and logs. The key held by the fixture decides the dialect: with a key the
 * service uses the /api/v1 requests, without one the keyless search and zip downloads. Tests set
 * routes, key and limits first and then call the fixture's helpers, which build a new service each
 * time, so a change counts from the next call. Results are checked against the requests the server
 * recorded and the files in the subtitle folder, which is emptied before each test because an
 * earlier download is served without a request.
 */
#include "database/database_service.h"
#include "services/http/http_client.h"
#include "services/subtitles/opensubtitles_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kKey = QStringLiteral("k3y-0f-the-user-123456");

// A JSON document has an object or an array at the top. A value that is neither becomes an empty
// object here.
QByteArray json(const QJsonValue& value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson()
                           : QJsonDocument(value.toObject()).toJson();
}

using Response = LoopbackHttpServer::Response;

Response status(int code, const QByteArray& body = {}) {
    Response response;
    response.status = code;
    response.body = body;
    return response;
}

Response ok(const QByteArray& body) {
    return status(200, body);
}

// The location goes out exactly as given, so a test can use a path on the same server or the full
// address of another one.
Response redirect(int code, const QByteArray& location) {
    Response response = status(code);
    response.headers = {{"Location", location}};
    return response;
}

// The answer is complete and correct but comes late, for the tests of the response limits. A body
// sent in slow pieces is made with byteInterval instead.
Response delayed(const QByteArray& body, std::chrono::milliseconds delay) {
    Response response = ok(body);
    response.delay = delay;
    return response;
}

// A hit of the key-based search as the service lists it.
QJsonObject apiHit(const QJsonValue& fileId, int downloads) {
    return {{"attributes",
             QJsonObject{{"language", "en"},
                         {"download_count", downloads},
                         {"files", QJsonArray{QJsonObject{{"file_id", fileId}, {"file_name", "f.srt"}}}}}}};
}

// In this dialect every field is text, the download count included, so the service has to turn the
// count into a number before sorting.
QJsonObject legacyHit(const QString& id, const QString& downloads) {
    return {{"IDSubtitleFile", id},
            {"SubFileName", "Movie." + id + ".srt"},
            {"LanguageName", "English"},
            {"SubLanguageID", "eng"},
            {"SubDownloadsCnt", downloads}};
}

// Reduces results to their counts in the order given, which is enough to check both sorting and
// cutting.
QList<qint64> counts(const QList<SubtitleResult>& results) {
    QList<qint64> list;
    for (const SubtitleResult& r : results)
        list << r.downloadCount;
    return list;
}

// A missing or unreadable file reads as empty, so this cannot tell whether a file exists; tests
// that need to know use QFile::exists or list the folder.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first. A failed ASSERT leaves only this helper, so the calling test
// would go on with the failure recorded.
void writeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Collects the debug log of the code under test.
// Both hosts on the test server; limits short enough that a hang fails fast.
OpenSubtitlesConfig loopbackConfig(const LoopbackHttpServer& server) {
    // Both dialects share one server and are told apart by their paths. The stall, transfer and
    // size limits keep their defaults unless a test sets them.
    OpenSubtitlesConfig config;
    config.apiBase = server.url();
    config.legacyBase = server.url();
    config.connectTimeout = 2s;
    config.responseTimeout = 2s;
    config.fileResponseTimeout = 2s;
    return config;
}

// The helpers read `apiKey` and `config` at the moment of the call, so a test can switch dialect
// or limits halfway. An HttpError passes through `search` and `download` to the test, while an
// answer the service merely refuses comes back as an empty list, an absent path or a
// SubtitleDownloadException.
class OpenSubtitlesServiceTest : public ::testing::Test {
protected:
    // The folder is the same for all tests. A file left by one of them would be served to the next
    // in place of a download and hide its requests.
    void SetUp() override { QDir(OpenSubtitlesService::subtitleDir()).removeRecursively(); }

    // The key is given as a function and not as text, so the service asks the fixture for it. The
    // fixture must outlive the service.
    OpenSubtitlesService service() const {
        return OpenSubtitlesService([this] { return apiKey; }, config);
    }
    // The temporary service lives until the end of this statement, and awaitTask waits within it,
    // so the search never outlasts its service.
    QList<SubtitleResult> search(const QString& query, std::optional<QString> language = std::nullopt) const {
        return awaitTask(service().search(query, language));
    }
    // An absent path means that nothing usable was found; failures leave as exceptions.
    std::optional<QString> download(const SubtitleResult& result) const {
        return awaitTask(service().download(result));
    }
    // The message of the SubtitleDownloadException that `download` must throw.
    QString downloadFailure(const SubtitleResult& result) const {
        try {
            download(result);
        } catch (const SubtitleDownloadException& e) {
            // toString() has to be the message with the exception's name in front.
            EXPECT_EQ(e.toString(), "SubtitleDownloadException: " + e.message());
            return e.message();
        }
        // Reached when the download returned normally. Exceptions of other types are not caught
        // here and fail the calling test themselves.
        ADD_FAILURE() << "no SubtitleDownloadException";
        return {};
    }
    // Only builds the path; the file need not exist.
    QString subtitlePath(const QString& name) const {
        return QDir(OpenSubtitlesService::subtitleDir()).filePath(name);
    }

    // Lets the key-based download answer with a link to `path` on the server.
    void routeApiDownload(const QString& path) {
        // The link is a full address because the service refuses relative ones.
        server.route("POST", "/api/v1/download",
                     ok(json(QJsonObject{{"link", server.url(path).toString()}})));
    }

    // The server has to stay above `config`: members are initialised in this order, and the
    // configuration takes its addresses from the server.
    LoopbackHttpServer server;
    // Empty by default, which makes a test use the keyless dialect until it sets a key.
    std::optional<QString> apiKey;
    OpenSubtitlesConfig config = loopbackConfig(server);
};

} // namespace

// ---- key-based search ----

TEST_F(OpenSubtitlesServiceTest, KeySearchSendsTheKeyHeadersAndEncodedParameters) {
    apiKey = kKey;
    server.route("GET", "/api/v1/subtitles", ok(json(QJsonObject{{"data", QJsonArray{apiHit(7, 1)}}})));
    // The title contains characters with a meaning in a query. Left as it is, "&" would begin a
    // new parameter and "+" could be read as a space.
    EXPECT_EQ(search("C++ a/b & c", "eng").size(), 1);
    // "all" and no language at all must give the same request, one without a `languages`
    // parameter.
    search("Up", "all");
    search("Up");

    ASSERT_EQ(server.requests().size(), 3);
    const LoopbackHttpServer::Request& first = server.requests().at(0);
    EXPECT_EQ(first.method, "GET");
    // The space becomes %20, "+" %2B, "/" %2F and "&" %26, so the server gets the title back
    // unchanged.
    EXPECT_EQ(first.target, "/api/v1/subtitles?query=C%2B%2B%20a%2Fb%20%26%20c&languages=eng");
    EXPECT_EQ(first.header("Api-Key"), kKey.toUtf8());
    EXPECT_EQ(first.header("User-Agent"), "Corvanel v1.0");
    EXPECT_EQ(first.header("Accept"), "application/json");
    EXPECT_EQ(server.requests().at(1).target, "/api/v1/subtitles?query=Up");
    EXPECT_EQ(server.requests().at(2).target, "/api/v1/subtitles?query=Up");
}

TEST_F(OpenSubtitlesServiceTest, KeySearchSortsByDownloadsAndKeepsTheFirstHundred) {
    apiKey = kKey;
    QJsonArray data;
    // 37 and 105 have no common factor, so the counts 0 to 104 each occur once, in mixed order: 0,
    // 37, 74, 6 and so on.
    for (int i = 0; i < 105; ++i)
        data.append(apiHit(i, (i * 37) % 105));
    server.route("GET", "/api/v1/subtitles", ok(json(QJsonObject{{"data", data}})));
    const QList<SubtitleResult> results = search("x");
    ASSERT_EQ(results.size(), 100);
    QList<qint64> expected;
    // The hundred highest counts are 104 down to 5. Sorting has to come before cutting: the first
    // hundred hits as received would lack the hit with i = 100, whose count of 25 belongs in the
    // list.
    for (int n = 104; n >= 5; --n)
        expected << n;
    EXPECT_EQ(counts(results), expected);
}

TEST_F(OpenSubtitlesServiceTest, KeySearchReadsFieldsWithTheirFallbacks) {
    apiKey = kKey;
    // The usable hits already stand in falling order of their counts, so the sorted result can be
    // compared with this order. The hit with count 99 would come first if having no files did not
    // exclude it.
    const QJsonArray data{
        QJsonObject{{"attributes", QJsonObject{{"release", "Rel"},
                                               {"language", "de"},
                                               {"download_count", 12.9},
                                               {"files", QJsonArray{QJsonObject{{"file_id", "abc"}}}}}}},
        QJsonObject{
            {"attributes", QJsonObject{{"download_count", 11}, {"files", QJsonArray{QJsonObject{}}}}}},
        QJsonObject{{"attributes", QJsonObject{{"download_count", 10},
                                               {"files", QJsonArray{QJsonObject{{"file_id", 4242},
                                                                                {"file_name", "Named.ass"}},
                                                                    QJsonObject{{"file_id", 1}}}}}}},
        QJsonObject{{"attributes", QJsonObject{{"files", QJsonArray{}}}}}, // no files: skipped
        QJsonObject{{"attributes", QJsonObject{{"download_count", 99}}}},  // no files: skipped
        QJsonObject{{"id", "1"}},                                          // no attributes: skipped
        QJsonObject{{"attributes", QJsonObject{{"download_count", "many"},
                                               {"files", QJsonArray{QJsonObject{{"file_id", 5}}}}}}},
    };
    server.route("GET", "/api/v1/subtitles", ok(json(QJsonObject{{"data", data}})));
    const QList<SubtitleResult> results = search("x");
    // The count 12.9 is cut to 12 and the text "many" counts as 0. Without a file name the release
    // is used, and without either the word "subtitle". A missing file id becomes the text "null",
    // and of several files only the first is taken.
    const QList<SubtitleResult> expected{
        {"abc", "Rel", "de", 12, std::nullopt},
        {"null", "subtitle", "", 11, std::nullopt},
        {"4242", "Named.ass", "", 10, std::nullopt},
        {"5", "subtitle", "", 0, std::nullopt},
    };
    EXPECT_EQ(results, expected);
}

TEST_F(OpenSubtitlesServiceTest, KeySearchRefusalsAndOddBodiesGiveNoHits) {
    apiKey = kKey;
    // Refusals, broken JSON and JSON of the wrong shape all end in an empty list. Only failures of
    // the transfer itself reach the caller as exceptions.
    for (const Response& response : {status(401, R"({"message":"Invalid key"})"), status(500), ok("not json"),
                                     ok("[1,2]"), ok(R"({"data":"nope"})"), ok("{}")}) {
        // Setting the route again replaces the answer of the previous round.
        server.route("GET", "/api/v1/subtitles", response);
        EXPECT_TRUE(search("x").isEmpty()) << response.status << " " << response.body.toStdString();
    }
}

TEST_F(OpenSubtitlesServiceTest, MalformedUtf8IsReplacedNotFatal) {
    apiKey = kKey;
    server.route("GET", "/api/v1/subtitles",
                 ok(R"({"data":[{"attributes":{"release":"Caf)" + QByteArray("\xff\xfe") +
                    R"(","files":[{"file_id":1}]}}]})"));
    const QList<SubtitleResult> results = search("x");
    ASSERT_EQ(results.size(), 1);
    // Each of the two invalid bytes becomes one replacement character, and the rest of the reply
    // is still read as JSON.
    EXPECT_EQ(results.first().fileName, QString("Caf") + QChar(0xFFFD) + QChar(0xFFFD));
}

// ---- keyless search ----

TEST_F(OpenSubtitlesServiceTest, LegacySearchEncodesTheTitleInThePathAndSendsItsHeaders) {
    // The title is part of the path here, so its slash has to become %2F or it would split the
    // title into two segments. The é is encoded as its two UTF-8 bytes.
    server.route("GET", "/search/query-the%20matrix%2F2%20%C3%A9/sublanguageid-all", ok("[]"));
    server.route("GET", "/search/query-up/sublanguageid-fra", ok("[]"));
    search("the matrix/2 é");
    // No route is set for this search; only the recorded target matters, which must name "all"
    // just as when no language is given.
    search("up", "all");
    search("up", "fra");
    ASSERT_EQ(server.requests().size(), 3);
    const LoopbackHttpServer::Request& first = server.requests().at(0);
    EXPECT_EQ(first.target, "/search/query-the%20matrix%2F2%20%C3%A9/sublanguageid-all");
    EXPECT_EQ(first.header("X-User-Agent"), "TemporaryUserAgent");
    EXPECT_EQ(first.header("Accept"), "application/json");
    // Without a key the header must be missing altogether, not sent empty.
    EXPECT_FALSE(first.hasHeader("Api-Key"));
    EXPECT_EQ(server.requests().at(1).target, "/search/query-up/sublanguageid-all");
    EXPECT_EQ(server.requests().at(2).target, "/search/query-up/sublanguageid-fra");
}

TEST_F(OpenSubtitlesServiceTest, LegacySearchReadsSortsAndCaps) {
    QJsonArray hits;
    // Gives the counts 1 to 102 in rising order, so the result has to be turned round.
    for (int i = 1; i <= 102; ++i)
        hits.append(legacyHit(QString::number(i), QString::number(i)));
    // This hit comes late in the reply but has the highest usable count, and it is the only one
    // with a zip link.
    QJsonObject zipped = legacyHit("500", "1000");
    zipped["ZipDownloadLink"] = "https://dl.example/500.zip";
    hits.append(zipped);
    QJsonObject noCount = legacyHit("501", "");
    noCount.remove("SubDownloadsCnt");
    hits.append(noCount);
    hits.append(legacyHit("502", "lots"));
    // If hits without an id were kept, this one with 5000 downloads would stand first.
    hits.append(legacyHit("", "5000"));             // no file id: dropped
    hits.append(QJsonObject{{"SubFileName", "x"}}); // no file id: dropped
    server.route("GET", "/search/query-x/sublanguageid-all", ok(json(hits)));

    const QList<SubtitleResult> results = search("x");
    ASSERT_EQ(results.size(), 100);
    EXPECT_EQ(results.first(), (SubtitleResult{"500", "Movie.500.srt", "English", 1000,
                                               QString("https://dl.example/500.zip")}));
    EXPECT_EQ(results.at(1).downloadCount, 102);
    // After the hit with 1000 come 99 more, from 102 down to 4. The counts 3, 2 and 1 and the two
    // uncounted hits fall off the end.
    EXPECT_EQ(results.last().downloadCount, 4);
    EXPECT_EQ(results.at(1).zipDownloadLink, std::nullopt);

    // The uncounted ones sort last; shown with a cap of 100 they are cut, so ask for few.
    server.route("GET", "/search/query-y/sublanguageid-all",
                 ok(json(QJsonArray{noCount, legacyHit("502", "lots"), legacyHit("3", "3")})));
    // A missing count and one that is not a number both read as 0, so they follow the hit with 3.
    EXPECT_EQ(counts(search("y")), (QList<qint64>{3, 0, 0}));
}

TEST_F(OpenSubtitlesServiceTest, LegacySearchRefusalsAndNonListsGiveNoHits) {
    // The 503 comes with a valid empty list, and an object with `data` is the other dialect's
    // form; here both give no hits, like a body that is not JSON.
    for (const Response& response : {status(503, "[]"), ok(R"({"data":[]})"), ok("<html>"), ok("")}) {
        server.route("GET", "/search/query-x/sublanguageid-all", response);
        EXPECT_TRUE(search("x").isEmpty()) << response.body.toStdString();
    }
}

// ---- key-based download ----

TEST_F(OpenSubtitlesServiceTest, KeyDownloadPostsTheIdAndStreamsTheFileByItsExtension) {
    apiKey = kKey;
    routeApiDownload("/files/dl");
    server.route("GET", "/files/dl", ok("1\n00:00:01,000 --> 00:00:02,000\nHi\n"));
    struct Case {
        QString fileId, fileName, savedAs;
        QByteArray postedBody;
    };
    // An id that is a number is posted as a number, other ids as text. The one of twenty digits
    // does not fit a 64-bit integer and so stays text, which keeps every digit. The extension is
    // taken over with its capitals; "dir.v2/name" has its dot in the folder part, so the file gets
    // .srt.
    for (const Case& c : {Case{"123", "Movie.2019.VTT", "123.VTT", R"({"file_id":123})"},
                          Case{"124", "no extension", "124.srt", R"({"file_id":124})"},
                          Case{"abc", "dir.v2/name", "abc.srt", R"({"file_id":"abc"})"},
                          Case{"99999999999999999999", "a.ass", "99999999999999999999.ass",
                               R"({"file_id":"99999999999999999999"})"}}) {
        const std::optional<QString> path = download({c.fileId, c.fileName, "en", 1, std::nullopt});
        EXPECT_EQ(path, subtitlePath(c.savedAs));
        EXPECT_EQ(readFile(subtitlePath(c.savedAs)), "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
        // Each download makes two requests, the POST for the link and then the GET of the file, so
        // the POST is the last but one.
        const LoopbackHttpServer::Request& post = server.requests().at(server.requests().size() - 2);
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.body, c.postedBody);
        EXPECT_EQ(post.header("Api-Key"), kKey.toUtf8());
        EXPECT_EQ(post.header("User-Agent"), "Corvanel v1.0");
        EXPECT_EQ(post.header("Content-Type"), "application/json");
        EXPECT_EQ(post.header("Accept"), "application/json");
        // The file host gets no key.
        EXPECT_FALSE(server.requests().last().hasHeader("Api-Key"));
    }
}

TEST_F(OpenSubtitlesServiceTest, KeyDownloadRefusalsCarryTheServiceMessage) {
    apiKey = kKey;
    struct Case {
        LoopbackHttpServer::Response response;
        QString message;
    };
    // With 401 the service's own text wins over the one in the body; 406 passes the server's
    // message on. A reply of 200 without a link is a failure as well, with its message if it has
    // one. A link must be absolute and of a web scheme: the file: address and the relative path
    // are both refused.
    for (const Case& c : {
             Case{status(401, R"({"message":"bad"})"), "Invalid API key — check the key pasted in Settings."},
             Case{status(406, R"({"message":"quota"})"), "quota"},
             Case{status(500, "oops"), "OpenSubtitles returned HTTP 500."},
             Case{ok(R"({"message":"Try later"})"), "Try later"},
             Case{ok(R"({"remaining":5})"), "OpenSubtitles did not return a download link."},
             Case{ok("[]"), "OpenSubtitles did not return a download link."},
             Case{ok(R"({"link":"file:///etc/passwd"})"),
                  "OpenSubtitles returned an unusable download link."},
             Case{ok(R"({"link":"/relative/only"})"), "OpenSubtitles returned an unusable download link."},
         }) {
        server.route("POST", "/api/v1/download", c.response);
        EXPECT_EQ(downloadFailure({"1", "a.srt", "en", 1, std::nullopt}), c.message);
    }
    // All the cases use the id 1, so a single check shows that none of them left a file.
    EXPECT_FALSE(QFile::exists(subtitlePath("1.srt")));
}

TEST_F(OpenSubtitlesServiceTest, KeyDownloadFileRefusedGivesItsStatus) {
    apiKey = kKey;
    // This path has no route, so the server answers it with 404. The text differs from the one for
    // a refused request for the link.
    routeApiDownload("/files/missing");
    EXPECT_EQ(downloadFailure({"1", "a.srt", "en", 1, std::nullopt}), "File download failed (HTTP 404).");
}

TEST_F(OpenSubtitlesServiceTest, KeyDownloadFollowsRedirectsOfTheFileLink) {
    apiKey = kKey;
    routeApiDownload("/files/moved");
    // The new location is only a path and has to be resolved against the address that gave it.
    server.route("GET", "/files/moved", redirect(302, "/files/here"));
    server.route("GET", "/files/here", ok("subtitle text"));
    EXPECT_EQ(download({"8", "a.srt", "en", 1, std::nullopt}), subtitlePath("8.srt"));
    EXPECT_EQ(readFile(subtitlePath("8.srt")), "subtitle text");
}

TEST_F(OpenSubtitlesServiceTest, KeyRequestsAreNotRedirectedToAnotherServer) {
    apiKey = kKey;
    // A second server on its own port counts as a different host for the redirect.
    LoopbackHttpServer elsewhere;
    elsewhere.route("POST", "/steal", ok(R"({"link":"x"})"));
    // A 307 asks the client to repeat the POST elsewhere, which would carry the key header along.
    // The service has to treat it as a refusal.
    server.route("POST", "/api/v1/download", redirect(307, elsewhere.url("/steal").toEncoded()));
    EXPECT_EQ(downloadFailure({"1", "a.srt", "en", 1, std::nullopt}), "OpenSubtitles returned HTTP 307.");
    // The message alone would not prove it; that the other server saw no request does.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(OpenSubtitlesServiceTest, TheKeyIsNeverLoggedNorShown) {
    apiKey = kKey;
    LogCapture log;
    server.route("POST", "/api/v1/download",
                 status(403, R"({"message":"Key )" + kKey.toUtf8() + R"( not approved"})"));
    // The key is masked in the text for the user, while the rest of the server's message is kept.
    EXPECT_EQ(downloadFailure({"1", "a.srt", "en", 1, std::nullopt}), "Key *** not approved");
    ASSERT_EQ(log.lines().size(), 1);
    // The log names the path, the status and the body, with the key masked in the body too.
    EXPECT_EQ(log.lines().first(), R"([OpenSubtitles] /download -> 403: {"message":"Key *** not approved"})");

    // A successful download follows, so the loop below covers the lines of both outcomes.
    routeApiDownload("/files/ok");
    server.route("GET", "/files/ok", ok("x"));
    download({"2", "a.srt", "en", 1, std::nullopt});
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
}

TEST_F(OpenSubtitlesServiceTest, TheKeyIsHiddenInEveryFormARefusalEchoesItIn) {
    // The slash, the plus sign and the space are written differently by JSON or URL encoding, so a
    // search for the plain key alone would miss some of the echoes.
    apiKey = QStringLiteral("k3y/0f+the user");
    LogCapture log;
    const QByteArray key = apiKey->toUtf8();
    // Gives two hex digits for each byte, for example %6B for "k". All characters of this key are
    // above 0x0F, so none yields a single digit.
    QByteArray everyByte;
    for (const char byte : key)
        everyByte += '%' + QByteArray::number(uchar(byte), 16).toUpper();
    QByteArray unicodeEscaped;
    for (const char byte : key)
        unicodeEscaped += "\\u00" + QByteArray::number(uchar(byte), 16);
    // The JSON escapes disappear when the body is parsed, but they are still there if the raw body
    // is logged. The percent and base64 forms survive parsing and reach the message as they are.
    const QByteArray echoes[] = {
        key,
        "k3y\\/0f+the user",                        // JSON-escaped slash
        unicodeEscaped,                             // every character escaped
        QUrl::toPercentEncoding(*apiKey),           // URL-encoded
        QUrl::toPercentEncoding(*apiKey).toLower(), // in lower case
        "%6B3y/0f+the user",                        // encoded in part
        everyByte,                                  // every byte encoded
        key.toBase64(),
    };
    for (const QByteArray& echo : echoes) {
        // Cleared for each echo, so the lines checked below belong to this one.
        log.clear();
        server.route("POST", "/api/v1/download", status(403, R"({"message":"Key )" + echo + R"( refused"})"));
        const QString shown = downloadFailure({"1", "a.srt", "en", 1, std::nullopt});
        EXPECT_EQ(shown, "Key *** refused") << echo.toStdString();
        for (const QString& line : log.lines()) {
            EXPECT_FALSE(line.contains("0f+the", Qt::CaseInsensitive) ||
                         line.contains("0f%2B", Qt::CaseInsensitive) ||
                         line.contains("0f\\u002b", Qt::CaseInsensitive) ||
                         line.contains(QString::fromLatin1(key.toBase64())))
                << line.toStdString();
            // Also shows that the line did contain the key's place, and was not merely shortened
            // before it.
            EXPECT_TRUE(line.contains("***")) << line.toStdString();
        }
    }
}

TEST_F(OpenSubtitlesServiceTest, AHugeErrorBodyIsLoggedAsOneShortLine) {
    apiKey = kKey;
    LogCapture log;
    // One mebibyte, the 1048576 characters that the end of the log line has to report although the
    // text itself is cut.
    server.route("POST", "/api/v1/download", status(500, QByteArray(1024 * 1024, 'e')));
    EXPECT_EQ(downloadFailure({"1", "a.srt", "en", 1, std::nullopt}), "OpenSubtitles returned HTTP 500.");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_LT(log.lines().first().size(), 1000);
    EXPECT_TRUE(log.lines().first().endsWith("(1048576 characters)"))
        << log.lines().first().left(80).toStdString();
}

TEST_F(OpenSubtitlesServiceTest, ATransferThatTricklesEndsAtItsLimits) {
    apiKey = kKey;
    routeApiDownload("/files/slow");
    struct Case {
        std::chrono::milliseconds byteInterval;
        std::chrono::milliseconds stall;
        std::chrono::milliseconds transfer;
        const char* error;
    };
    // In the first case the bytes come every 50 ms, so the stall limit of 2 seconds is never
    // reached. All 200 would take about ten seconds, and the overall limit of 0.7 seconds ends it.
    // In the second the gap of 1.5 seconds exceeds the stall limit of 0.4 long before the overall
    // ten seconds.
    const Case cases[] = {
        // A byte now and then keeps no transfer alive past its overall limit...
        {50ms, 2s, 700ms, "The transfer from 127.0.0.1 took longer than 0.7 seconds."},
        // ...and a pause longer than the stall limit ends it.
        {1500ms, 400ms, 10s, "The transfer from 127.0.0.1 stopped for 0.4 seconds."},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer::Response slow = ok(QByteArray(200, 'x'));
        slow.byteInterval = c.byteInterval;
        server.route("GET", "/files/slow", slow);
        config.stallTimeout = c.stall;
        config.transferTimeout = c.transfer;
        // Caught by hand rather than with EXPECT_THROW because the text has to say which of the
        // two limits was hit.
        try {
            download({"9", "a.srt", "en", 1, std::nullopt});
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // Part of the file had arrived by then; neither it nor a temporary file may remain, or it
        // could later be taken for a finished download.
        EXPECT_TRUE(QDir(OpenSubtitlesService::subtitleDir()).entryList(QDir::Files).isEmpty());
    }
    // A steady transfer within both limits completes.
    LoopbackHttpServer::Response steady = ok("abc");
    // Three bytes at 20 ms each take well under a tenth of a second.
    steady.byteInterval = 20ms;
    server.route("GET", "/files/slow", steady);
    config.stallTimeout = 1s;
    config.transferTimeout = 5s;
    EXPECT_EQ(download({"9", "a.srt", "en", 1, std::nullopt}), subtitlePath("9.srt"));
    EXPECT_EQ(readFile(subtitlePath("9.srt")), "abc");
}

// Calls the message function directly, so the fixture and a server are not needed.
TEST(OpenSubtitlesApiErrorMessage, EveryStatusOfTheTable) {
    struct Case {
        int status;
        QString body;
        QString message;
    };
    // 401 and 429 have fixed texts whatever the body says. For the others `message` comes before
    // `error`, and a value that is empty or not text is passed over. If neither helps, 403 and 406
    // have texts of their own and the rest name the status.
    for (const Case& c : {
             Case{401, R"({"message":"server says"})", "Invalid API key — check the key pasted in Settings."},
             Case{403, R"({"message":"not yet"})", "not yet"},
             Case{403, "", "API key rejected (403). It may not be approved yet."},
             Case{406, R"({"error":"quota gone"})", "quota gone"},
             Case{406, "{}",
                  "Daily download quota used up for this key (OpenSubtitles free tier: ~20-100/day)."},
             Case{429, R"({"message":"slow down"})",
                  "Rate limited by OpenSubtitles — wait a bit and try again."},
             Case{500, R"({"message":"m","error":"e"})", "m"},
             Case{502, "<html>Bad gateway</html>", "OpenSubtitles returned HTTP 502."},
             Case{404, R"({"message":7})", "OpenSubtitles returned HTTP 404."},
             Case{404, R"({"message":"","error":"gone"})", "gone"},
             Case{418, R"(["message"])", "OpenSubtitles returned HTTP 418."},
         })
        EXPECT_EQ(OpenSubtitlesService::apiErrorMessage(c.status, c.body), c.message) << c.status;
}

// ---- keyless download ----

TEST_F(OpenSubtitlesServiceTest, LegacyDownloadUnpacksTheFirstSubtitle) {
    // The archive begins with a file that is no subtitle and a folder entry. The first entry with
    // a subtitle extension counts, in capitals or not, and the .vtt after it is ignored.
    server.route(
        "GET", "/zip/1",
        ok(makeZip({{"readme.nfo", "x"}, {"Subs/", {}}, {"Subs/Movie.SRT", "srt text"}, {"b.vtt", "v"}})));
    const SubtitleResult result{"4711", "Movie.srt", "English", 3, server.url("/zip/1").toString()};
    // The file is named after the id, not after the entry or its folder in the archive.
    EXPECT_EQ(download(result), subtitlePath("4711.srt"));
    EXPECT_EQ(readFile(subtitlePath("4711.srt")), "srt text");
    EXPECT_EQ(server.requests().last().header("X-User-Agent"), "TemporaryUserAgent");
}

TEST_F(OpenSubtitlesServiceTest, LegacyDownloadWithNothingUsableGivesAbsent) {
    server.route("GET", "/zip/nfo", ok(makeZip({{"info.nfo", "x"}, {"folder/", {}}})));
    server.route("GET", "/zip/broken", ok("PK\x03\x04 broken"));
    // The archive itself is good, so this shows that the status is looked at before the content.
    server.route("GET", "/zip/gone", status(410, makeZip({{"a.srt", "x"}})));
    // A missing, empty or unusable link, an archive without subtitles, a broken one and a refused
    // one all give an absent path and not an exception.
    for (const std::optional<QString>& link :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("file:///etc/hosts"),
          std::optional(server.url("/zip/nfo").toString()),
          std::optional(server.url("/zip/broken").toString()),
          std::optional(server.url("/zip/gone").toString())})
        EXPECT_EQ(download({"5", "a.srt", "English", 1, link}), std::nullopt)
            << link.value_or("none").toStdString();
    EXPECT_TRUE(QDir(OpenSubtitlesService::subtitleDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(OpenSubtitlesServiceTest, OversizedBodiesAndArchiveBombsAreRefused) {
    // The limit applies to everything below: the unpacked entry, the search reply and the streamed
    // file.
    config.maxBytes = 64 * 1024;
    // An archive entry that unpacks far beyond the limit from a small download.
    server.route("GET", "/zip/bomb", ok(makeZip({{"a.srt", QByteArray(10 * 1024 * 1024, '\0')}})));
    // The ten mebibytes of equal bytes pack to very little, so checking the size of the download
    // would not be enough. The limit has to hold for the unpacked entry.
    EXPECT_EQ(downloadFailure({"6", "a", "English", 1, server.url("/zip/bomb").toString()}),
              "The subtitle in the archive is larger than 64.0 KB.");

    // One byte over the limit. The body is refused for its size with an exception, whereas a body
    // of the wrong form would give no hits.
    server.route("GET", "/search/query-big/sublanguageid-all", ok(QByteArray(config.maxBytes + 1, ' ')));
    EXPECT_THROW(search("big"), HttpError);

    // A streamed file beyond the limit leaves nothing behind.
    apiKey = kKey;
    routeApiDownload("/files/huge");
    // Three times the limit, 196608 bytes, so a part has been received before the transfer is
    // broken off.
    server.route("GET", "/files/huge", ok(QByteArray(config.maxBytes * 3, 'x')));
    try {
        download({"7", "a.srt", "en", 1, std::nullopt});
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_STREQ(e.what(), "The response from 127.0.0.1 is larger than 64.0 KB.");
    }
    EXPECT_TRUE(QDir(OpenSubtitlesService::subtitleDir()).entryList(QDir::Files).isEmpty());
}

// ---- both dialects ----

TEST_F(OpenSubtitlesServiceTest, EarlierDownloadIsServedWithoutAnyRequest) {
    writeFile(subtitlePath("777.ass"), "kept");
    // A neighbour whose name begins with the same digits. The lookup must compare the whole id up
    // to the dot, not just the beginning.
    writeFile(subtitlePath("7770.srt"));
    for (const std::optional<QString>& key : {std::optional<QString>(kKey), std::optional<QString>()}) {
        apiKey = key;
        // The stored file is found by its id alone: it is an .ass file although the result's name
        // ends in .srt.
        EXPECT_EQ(download({"777", "Other.srt", "en", 1, server.url("/zip").toString()}),
                  subtitlePath("777.ass"));
        // An id with slashes or backslashes is reduced to its last part before the lookup, here to
        // 777.
        EXPECT_EQ(download({"a/b\\777", "Other.srt", "en", 1, std::nullopt}), subtitlePath("777.ass"));
    }
    // Counts connections and not requests, so not even an attempt to reach the server goes
    // unnoticed.
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(readFile(subtitlePath("777.ass")), "kept");
}

TEST_F(OpenSubtitlesServiceTest, FileIdsNeverLeaveTheSubtitlesFolder) {
    apiKey = kKey;
    routeApiDownload("/files/s");
    server.route("GET", "/files/s", ok("text"));
    // Only the part after the last separator is used. "../../escape" becomes "escape", and a
    // backslash counts as a separator too.
    EXPECT_EQ(download({"../../escape", "a.srt", "en", 1, std::nullopt}), subtitlePath("escape.srt"));
    EXPECT_EQ(download({"..\\..\\win", "a.srt", "en", 1, std::nullopt}), subtitlePath("win.srt"));
    EXPECT_EQ(download({"/etc/abs", "a.srt", "en", 1, std::nullopt}), subtitlePath("abs.srt"));
    const int requestsBefore = static_cast<int>(server.requests().size());
    // After the reduction each of these leaves an empty name, "." or "..", none of which can name
    // a file. Both dialects refuse them.
    for (const char* id : {"", ".", "..", "a/..", "b\\.", "trailing/"}) {
        for (const std::optional<QString>& key : {std::optional<QString>(kKey), std::optional<QString>()}) {
            apiKey = key;
            EXPECT_EQ(downloadFailure({id, "a.srt", "en", 1, server.url("/zip").toString()}),
                      "OpenSubtitles returned an unusable file id.")
                << id;
        }
    }
    // The refusal has to come before anything is sent, so the number of requests stays where it
    // was.
    EXPECT_EQ(server.requests().size(), requestsBefore);
    EXPECT_FALSE(QFile::exists(QDir(OpenSubtitlesService::subtitleDir()).filePath("../escape.srt")));
}

// ---- time limits and failures ----

TEST_F(OpenSubtitlesServiceTest, LateResponsesTimeOut) {
    // The answer takes fifteen times as long as allowed. The message gives the limit in seconds,
    // so 100 ms reads as 0.1.
    config.responseTimeout = 100ms;
    server.route("GET", "/search/query-slow/sublanguageid-all", delayed("[]", 1500ms));
    try {
        search("slow");
        ADD_FAILURE() << "no time-out";
    } catch (const HttpError& e) {
        EXPECT_STREQ(e.what(), "No response from 127.0.0.1 within 0.1 seconds.");
    }

    // A slow answer on a connection that was made is no connection time-out.
    config.connectTimeout = 100ms;
    // The answer after 400 ms is later than the connection limit of 100 ms but well within the 2
    // seconds for a response, so it must be accepted.
    config.responseTimeout = 2s;
    server.route("GET", "/search/query-slow/sublanguageid-all", delayed("[]", 400ms));
    EXPECT_TRUE(search("slow").isEmpty());

    // The download request and the file each have their own limit: a request
    // slower than the file's limit passes, a file slower than it does not.
    apiKey = kKey;
    // The link comes after 400 ms, over this limit but under the 2 seconds that apply to the
    // request for it. The file then has 150 ms: 1500 ms fails and 50 ms passes.
    config.fileResponseTimeout = 150ms;
    server.route("POST", "/api/v1/download",
                 delayed(json(QJsonObject{{"link", server.url("/files/slow").toString()}}), 400ms));
    server.route("GET", "/files/slow", delayed("x", 1500ms));
    EXPECT_THROW(download({"1", "a.srt", "en", 1, std::nullopt}), HttpError);
    server.route("GET", "/files/slow", delayed("x", 50ms));
    EXPECT_EQ(download({"1", "a.srt", "en", 1, std::nullopt}), subtitlePath("1.srt"));
}

TEST_F(OpenSubtitlesServiceTest, ConnectionFailuresReachTheCaller) {
    // A handshake that is never answered: the connection is not made in time.
    LoopbackHttpServer silent;
    // The server speaks plain HTTP, so it accepts the connection but never completes the TLS
    // handshake. The connection limit has to cover the handshake as well.
    QUrl https = silent.url();
    https.setScheme("https");
    config.legacyBase = https;
    config.connectTimeout = 150ms;
    try {
        search("x");
        ADD_FAILURE() << "no time-out";
    } catch (const HttpError& e) {
        EXPECT_STREQ(e.what(), "Could not connect to 127.0.0.1 within 0.15 seconds.");
    }
    // Shows that the server was reached and that the time ran out in the handshake, not before it.
    EXPECT_EQ(silent.connectionCount(), 1);

    // Nobody listening.
    QUrl closed = server.url();
    // Port 1 on the local machine, where no server is expected, so the connection is refused at
    // once.
    closed.setPort(1);
    config.legacyBase = closed;
    EXPECT_THROW(search("x"), HttpError);
}

// ---- start-up cleanup ----

TEST_F(OpenSubtitlesServiceTest, CleanupKeepsReferencedFilesAndRemovesTheRest) {
    QTemporaryDir temporary;
    // The clean-up also goes through the folder for temporary files. Pointing TMPDIR at a folder
    // of the test keeps it away from the machine's real one; the old value is put back at the end.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    for (const char* name : {"1.srt", "2.srt", "3.vtt", ".hidden", "keep me.ass", "sub/inner.srt"})
        writeFile(subtitlePath(name));
    // Names with the prefix "corvanel_sub_" are to go, even with nothing after it. The last entry
    // is a folder with that prefix, which has to stay.
    for (const char* name : {"corvanel_sub_1.srt", "corvanel_sub_", "other.srt", "corvanel_sub_dir/x"})
        writeFile(QDir(temporary.path()).filePath(name));

    // References are compared by full path: "/elsewhere/2.srt" does not save the 2.srt in the
    // subtitle folder. A reference to a file that is gone does no harm.
    awaitTask(OpenSubtitlesService::cleanupOrphaned(
        {subtitlePath("1.srt"), subtitlePath("keep me.ass"), "/elsewhere/2.srt", subtitlePath("gone.srt")}));

    QDir subtitles(OpenSubtitlesService::subtitleDir());
    // Hidden entries are listed too, because .hidden must have been removed. The folder "sub"
    // stays, and so does the unreferenced file in it: only files directly in the folder are
    // cleaned up.
    EXPECT_EQ(subtitles.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"1.srt", "keep me.ass", "sub"}));
    EXPECT_TRUE(QFile::exists(subtitlePath("sub/inner.srt")));
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"corvanel_sub_dir", "other.srt"}));

    // Missing folders are no failure.
    subtitles.removeRecursively();
    temporary.remove();
    // With both folders gone, the task has to finish without an exception.
    awaitTask(OpenSubtitlesService::cleanupOrphaned({}));
    qputenv("TMPDIR", savedTmp);
}

TEST_F(OpenSubtitlesServiceTest, StartUpCleanupSparesDownloadsWhenTheLibraryIsNew) {
    QTemporaryDir libraryFolder;
    const QString library = QDir(libraryFolder.path()).filePath("corvanel.db");
    // Reads the folder anew on each call, so every check sees the current files.
    const auto downloads = [&] { return QDir(OpenSubtitlesService::subtitleDir()).entryList(QDir::Files); };
    writeFile(subtitlePath("1.srt"));
    {
        // A first start, or one after a damaged library was moved aside.
        DatabaseService fresh(library);
        awaitTask(fresh.init());
        ASSERT_TRUE(fresh.startedNewLibrary());
        // Nothing in the new library refers to 1.srt, but an empty library says nothing about
        // which downloads are still wanted, so the file is kept.
        awaitTask(OpenSubtitlesService::cleanupUnreferenced(fresh));
        EXPECT_EQ(downloads(), QStringList{"1.srt"});
    }
    {
        // The same library at the next start: what it does not refer to goes.
        DatabaseService existing(library);
        // The first service ended with its block, so the library is opened here by one service
        // only.
        awaitTask(existing.init());
        ASSERT_FALSE(existing.startedNewLibrary());
        awaitTask(OpenSubtitlesService::cleanupUnreferenced(existing));
        EXPECT_TRUE(downloads().isEmpty());
    }
    writeFile(subtitlePath("2.srt"));
    {
        // Replaces the library with 8192 bytes that do not begin with SQLite's header. The block
        // closes the file before the next service opens it.
        QFile damaged(library);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'x'));
    }
    DatabaseService restarted(library);
    awaitTask(restarted.init());
    // init() has to start over with a new library instead of failing, and the clean-up then has to
    // treat it like a first start.
    EXPECT_TRUE(restarted.startedNewLibrary());
    awaitTask(OpenSubtitlesService::cleanupUnreferenced(restarted));
    EXPECT_EQ(downloads(), QStringList{"2.srt"});
}

TEST_F(OpenSubtitlesServiceTest, DownloadsLiveBesideTheLibraryInUse) {
    EXPECT_EQ(QFileInfo(OpenSubtitlesService::subtitleDir()).absolutePath(),
              QFileInfo(DatabaseService::resolveDatabasePath()).absolutePath());
    // Started from a source tree, whose library is its own.
    const QString previous = QDir::currentPath();
    QTemporaryDir tree;
    // The marker file in the current folder is what makes the program take it for a source tree.
    // Its content does not matter, so it stays empty.
    QFile marker(QDir(tree.path()).filePath(QLatin1String(DatabaseService::kDevelopmentTreeMarker)));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QDir::setCurrent(tree.path());
    const QString subtitles = OpenSubtitlesService::subtitleDir();
    const QString database = DatabaseService::resolveDatabasePath();
    // Both paths are taken while the tree is the current folder, and the old folder is restored
    // before the checks, so the tests that follow do not run in a folder about to be deleted.
    QDir::setCurrent(previous);
    EXPECT_EQ(subtitles, QDir(tree.path()).filePath("database/subtitles"));
    // The two paths are worked out by different classes, and the clean-up relies on them belonging
    // to the same library.
    EXPECT_EQ(QFileInfo(database).absolutePath(), QFileInfo(subtitles).absolutePath());
}
