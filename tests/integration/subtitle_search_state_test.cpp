// The online subtitle search dialog's state against the subtitle service speaking
// to a real HTTP server on 127.0.0.1.
#include "screens/player/subtitle_search_state.h"
#include "support/loopback_http_server.h"
#include "support/wait_until.h"
#include "support/zip_builder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Response = LoopbackHttpServer::Response;

Response ok(const QByteArray& body) {
    Response response;
    response.status = 200;
    response.body = body;
    return response;
}

// An empty zipLink leaves the "ZipDownloadLink" key out altogether, which makes a hit that can be
// listed but has no archive to fetch.
QJsonObject legacyHit(const QString& id, const QString& downloads, const QString& zipLink) {
    QJsonObject hit{{"IDSubtitleFile", id},
                    {"SubFileName", "Movie." + id + ".srt"},
                    {"LanguageName", "English"},
                    {"SubDownloadsCnt", downloads}};
    if (!zipLink.isEmpty())
        hit.insert("ZipDownloadLink", zipLink);
    return hit;
}

// Each test gets its own server, service and search state. Routes go on the server first, then a
// call on search sends the request, and the test waits for it to end before it reads the results
// or the message.
class SubtitleSearchStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(OpenSubtitlesService::subtitleDir()).removeRecursively();
        make(server.url());
    }

    // Builds the service for one host and hands it to search. The fixture owns the service and
    // search gets a plain pointer, so a test that calls this again to change the host must not
    // skip setSubtitles.
    void make(const QUrl& host) {
        OpenSubtitlesConfig config;
        // Both bases share one host, so the path alone tells which of them was asked: /search/...
        // or /api/v1/...
        config.apiBase = host;
        config.legacyBase = host;
        config.connectTimeout = 2s;
        config.responseTimeout = 2s;
        config.fileResponseTimeout = 2s;
        // The key is read through this when the callback runs, so a test can still set apiKey
        // after SetUp.
        subtitles = std::make_unique<OnlineSubtitles>([this] { return apiKey; }, config);
        search.setSubtitles(subtitles.get());
    }

    // The hits are served out of download order: 5, 90, 1. The list sorts them by count, so row 0
    // is id 12, row 1 is id 11 and row 2 is id 13, which has no archive link.
    void routeHits() {
        const QJsonArray hits{legacyHit("11", "5", server.url("/zip/11").toString()),
                              legacyHit("12", "90", server.url("/zip/12").toString()),
                              legacyHit("13", "1", {})};
        server.route("GET", "/search/query-Movie/sublanguageid-all", ok(QJsonDocument(hits).toJson()));
    }

    QStringList names() {
        QStringList list;
        const LabelledValueModel& rows = search.results();
        for (int row = 0; row < rows.rowCount(); ++row)
            list << rows.data(rows.index(row), LabelledValueModel::LabelRole).toString() + " | " +
                        rows.data(rows.index(row), LabelledValueModel::ValueRole).toString();
        return list;
    }

    // True means only that no search is running: a failed search ends the wait too, and so does
    // one that never began.
    bool searched() {
        return waitUntil([&] { return !search.searching(); });
    }

    LoopbackHttpServer server;
    std::optional<QString> apiKey;
    std::unique_ptr<OnlineSubtitles> subtitles;
    // Declared after subtitles, so it is destroyed before the service it points to.
    SubtitleSearchState search;
    // Watches the result model through every test and aborts the program if the model breaks the
    // rules of Qt's item models.
    QAbstractItemModelTester resultsTester{&search.results(),
                                           QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SubtitleSearchStateTest, OpeningWithAQuerySearchesAtOnceAndListsTheHits) {
    routeHits();
    // The route answers only "query-Movie", so the spaces must be trimmed before the request is
    // built.
    search.setQuery("  Movie ");
    search.start();
    EXPECT_TRUE(search.searching());
    ASSERT_TRUE(searched());
    EXPECT_EQ(names(), QStringList({"Movie.12.srt | English  ·  ↓ 90", "Movie.11.srt | English  ·  ↓ 5",
                                    "Movie.13.srt | English  ·  ↓ 1"}));
    EXPECT_TRUE(search.message().isEmpty());
}

TEST_F(SubtitleSearchStateTest, EmptyQueryDoesNothingAndLanguageIsSentOnlyOnSearch) {
    search.setQuery("   ");
    search.start();
    search.search();
    EXPECT_FALSE(search.searching());
    EXPECT_TRUE(server.requests().isEmpty());

    server.route("GET", "/search/query-Movie/sublanguageid-fra", ok("[]"));
    search.setQuery("Movie");
    search.setLanguage("fra");
    EXPECT_TRUE(server.requests().isEmpty()) << "changing the language does not search";
    search.search();
    ASSERT_TRUE(searched());
    EXPECT_EQ(search.message(), "No subtitles found. Try a shorter title.");
    // The one request is the last search: neither the blank query nor the language change sent
    // any.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(search.languages().count(), 17);
    EXPECT_EQ(search.languages().entries().first().label, "All Languages");
    EXPECT_EQ(search.languages().entries().last().value, "rus");
}

TEST_F(SubtitleSearchStateTest, NoNetworkShowsTheConnectionMessage) {
    // Nothing normally listens on port 1, so the connection is refused.
    make(QUrl("http://127.0.0.1:1"));
    search.setQuery("Movie");
    search.search();
    ASSERT_TRUE(searched());
    EXPECT_EQ(search.message(), "Search failed — check your connection.");
    EXPECT_EQ(search.results().count(), 0);
}

TEST_F(SubtitleSearchStateTest, DownloadEndsWithThePathOrShowsWhyNot) {
    routeHits();
    server.route("GET", "/zip/12", ok(makeZip({{"movie.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n"}})));
    server.route("GET", "/zip/11", ok(makeZip({{"readme.nfo", "x"}})));
    search.setQuery("Movie");
    search.search();
    ASSERT_TRUE(searched());

    // Nothing usable in the archive.
    search.download(1);
    // The index is set before download returns and is negative again once no download runs.
    EXPECT_EQ(search.downloadingIndex(), 1);
    search.download(0); // refused while a download runs
    ASSERT_TRUE(waitUntil([&] { return search.downloadingIndex() < 0; }));
    EXPECT_EQ(search.message(), "Download failed. Try another result.");
    // No archive at all.
    search.download(2);
    ASSERT_TRUE(waitUntil([&] { return search.downloadingIndex() < 0; }));
    EXPECT_EQ(search.message(), "Download failed. Try another result.");
    // A new search brings the list back.
    search.search();
    ASSERT_TRUE(searched());
    EXPECT_TRUE(search.message().isEmpty());
    EXPECT_EQ(search.results().count(), 3);

    // Created after the failed downloads and before the good one, so its single signal belongs to
    // row 0.
    QSignalSpy done(&search, &SubtitleSearchState::downloaded);
    search.download(0);
    ASSERT_TRUE(waitUntil([&] { return done.size() == 1; }));
    // The file is named after the subtitle's id, 12, not after "movie.srt" in the archive.
    EXPECT_EQ(done.first().first().toString(), QDir(OpenSubtitlesService::subtitleDir()).filePath("12.srt"));
    // The refused download and the hit without a link send nothing.
    EXPECT_EQ(server.requests().size(), 4) << "two searches and one fetch of each archive";
}

TEST_F(SubtitleSearchStateTest, DownloadErrorsShowTheirMessages) {
    // With a key set, the search goes to /api/v1/subtitles. No legacy route exists here, so the
    // one hit must come from there.
    apiKey = "a-key";
    const QJsonObject hit{
        {"attributes", QJsonObject{{"language", "en"}, {"files", QJsonArray{QJsonObject{{"file_id", 77}}}}}}};
    server.route("GET", "/api/v1/subtitles",
                 ok(QJsonDocument(QJsonObject{{"data", QJsonArray{hit}}}).toJson()));
    Response refused;
    refused.status = 401;
    server.route("POST", "/api/v1/download", refused);
    search.setQuery("Movie");
    search.search();
    ASSERT_TRUE(searched());
    ASSERT_EQ(search.results().count(), 1);

    search.download(0);
    ASSERT_TRUE(waitUntil([&] { return search.downloadingIndex() < 0; }));
    EXPECT_EQ(search.message(), "Invalid API key — check the key pasted in Settings.");

    // The link the service gives cannot be reached.
    search.search();
    ASSERT_TRUE(searched());
    // Takes the place of the 401 answer for the same path, so this download gets as far as the
    // link and fails there.
    server.route("POST", "/api/v1/download", ok(R"({"link":"http://127.0.0.1:1/f.srt"})"));
    search.download(0);
    ASSERT_TRUE(waitUntil([&] { return search.downloadingIndex() < 0; }));
    EXPECT_TRUE(search.message().startsWith("Download failed: ")) << search.message().toStdString();
}

} // namespace
