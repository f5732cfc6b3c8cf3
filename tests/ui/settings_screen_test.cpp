/*
 * Drives a SettingsScreenState through its public calls and checks what it shows against what the
 * services hold and what reaches the settings file or the database. A change leaves the screen as
 * a request signal, AppSettings takes it, and its change signal brings the new record back to the
 * screen. Checks of the file flush the settings service first, because a write may still be
 * pending. One message spy lives as long as the fixture, so expected message lists cover the whole
 * test so far. The save failure case builds its own service on a path that cannot be written.
 */
#include "app/app_settings.h"
#include "app/library_lists.h"
#include "app/theme.h"
#include "app/video_player_app_state.h"
#include "database/settings_service.h"
#include "platform/data_protection.h"
#include "screens/library/settings_screen_state.h"
#include "support/await_task.h"
#include "support/fake_ytdlp.h"
#include "support/test_app_services.h"
#include "support/test_environment.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Keys come out in insertion order because ordered_json keeps it, so comparing two of these lists
// also compares the order of the fields in the file.
std::vector<std::string> keysOf(const ordered_json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    return keys;
}

// Takes the first argument of each recorded emission, oldest first; repeated texts stay repeated,
// so a message shown twice is noticed.
QStringList messagesOf(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& call : spy)
        texts.append(call.first().toString());
    return texts;
}

// The settings screen wired to a root as the window wires it.
class SettingsScreenTest : public ::testing::Test {
protected:
    // The defaults are saved before the root is built, so every test using this fixture starts
    // from a known record. The signal reports later changes alone, which is why the current record
    // is also handed to the screen once directly.
    void SetUp() override {
        awaitTask(services.settings->saveSettings(PlaybackSettings{}));
        root = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
        AppSettings* settings = root->settings();
        screen.setSettings(settings->playbackSettings());
        QObject::connect(settings, &AppSettings::playbackSettingsChanged, &screen,
                         [this, settings] { screen.setSettings(settings->playbackSettings()); });
        QObject::connect(&screen, &SettingsScreenState::settingsChangeRequested, settings,
                         &AppSettings::changeSettings);
        QObject::connect(&screen, &SettingsScreenState::clearHistoryRequested, root->lists(),
                         &LibraryLists::clearHistory);
    }

    // The settings file as it is on disk once every pending write is done.
    QByteArray settingsFile() {
        services.settings->flush();
        QFile file(services.settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Parsing an empty byte array throws, so a settings file that is absent or cannot be opened
    // fails the test instead of passing as an empty object.
    ordered_json settingsJson() {
        const QByteArray content = settingsFile();
        return ordered_json::parse(content.constBegin(), content.constEnd());
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // spy goes before the screen it watches and the root before the services it was built from.
    TestAppServices services;
    std::unique_ptr<VideoPlayerAppState> root;
    SettingsScreenState screen;
    QSignalSpy messages{&screen, &SettingsScreenState::showAppSnackBar};
};

} // namespace

TEST_F(SettingsScreenTest, EachSwitchIsWrittenToTheFileAtOnceInKeyOrder) {
    // The default record's JSON has no encrypted field, so its key is added here right after the
    // clear one. The clear key must be present: find() would otherwise give end(), and one past
    // that is no valid position.
    const std::vector<std::string> fileKeys = [] {
        std::vector<std::string> keys = keysOf(PlaybackSettings{}.toJson());
        // The protected key follows the clear one; keys added since come after it.
        keys.insert(std::find(keys.begin(), keys.end(), "openSubtitlesApiKey") + 1, "openSubtitlesApiKeyEnc");
        return keys;
    }();
    SettingsSwitchModel* switches = screen.switches();
    QAbstractItemModelTester tester(switches, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(switches->rowCount(), 6);
    for (int row = 0; row < switches->rowCount(); ++row) {
        const QModelIndex entry = switches->index(row);
        const QString key = entry.data(SettingsSwitchModel::KeyRole).toString();
        SCOPED_TRACE(key.toStdString());
        const bool before = entry.data(SettingsSwitchModel::ValueRole).toBool();
        // Made anew for each row, so it counts the changes of this switch alone and not those of
        // the rows before it.
        QSignalSpy shownChanges(switches, &QAbstractItemModel::dataChanged);
        const ordered_json previous = settingsJson();

        // By the time this call returns, the request has gone to AppSettings and the new record
        // has come back to the screen; nothing below waits for it except the flush before the file
        // is read.
        screen.setSwitch(key, !before);
        const ordered_json written = settingsJson();
        EXPECT_EQ(keysOf(written), fileKeys);
        EXPECT_EQ(written[key.toStdString()], !before);
        // Only that field changed.
        ordered_json expected = previous;
        expected[key.toStdString()] = !before;
        EXPECT_EQ(written, expected);
        // The screen shows the stored value, and announces that row alone.
        EXPECT_EQ(entry.data(SettingsSwitchModel::ValueRole).toBool(), !before);
        // Must stop the test on failure, since the next line indexes the first emission.
        ASSERT_EQ(shownChanges.size(), 1);
        EXPECT_EQ(shownChanges[0][0].toModelIndex().row(), row);
    }
    // The flips add up over the loop, so each switch ends opposite to the default saved in SetUp.
    // Reading named fields here also ties the JSON keys to the right members.
    const PlaybackSettings stored = services.settings->settings();
    EXPECT_FALSE(stored.autoResume);
    EXPECT_TRUE(stored.rememberBrightness);
    EXPECT_FALSE(stored.hardwareAcceleration);
}

TEST_F(SettingsScreenTest, TheKeyIsStoredTrimmedAndProtectedNeverInClear) {
    const QString keys[] = {"  abc DEF 123  ", "ключ-ü ✓ with spaces"};
    for (const QString& typed : keys) {
        SCOPED_TRACE(typed.toStdString());
        screen.saveKey(typed);
        // Trimming takes the outer spaces only: "  abc DEF 123  " becomes "abc DEF 123", with the
        // inner ones kept.
        const QString trimmed = typed.trimmed();
        EXPECT_EQ(root->settings()->playbackSettings().openSubtitlesApiKey, trimmed);

        const QByteArray content = settingsFile();
        EXPECT_FALSE(content.contains(trimmed.toUtf8())) << "the key is in clear in the file";
        const ordered_json json = ordered_json::parse(content.constBegin(), content.constEnd());
        // The clear field stays in the file with a null value rather than being left out; a const
        // JSON object may only be indexed with keys it has.
        EXPECT_TRUE(json["openSubtitlesApiKey"].is_null());
        ASSERT_TRUE(json["openSubtitlesApiKeyEnc"].is_string());
        EXPECT_EQ(DataProtection::unprotect(QString::fromStdString(json["openSubtitlesApiKeyEnc"])), trimmed);
    }
    // An empty box clears the key.
    screen.saveKey("   ");
    // This JSON object is not const, so indexing a key it lacks yields null as well: the check
    // accepts a null field and an absent one.
    EXPECT_TRUE(settingsJson()["openSubtitlesApiKeyEnc"].is_null());
    // Accepts both an unset key and an empty one.
    EXPECT_EQ(root->settings()->playbackSettings().openSubtitlesApiKey.value_or(""), "");
    // Two keys saved in the loop and one cleared make three messages; clearing is announced with
    // the same text as saving.
    EXPECT_EQ(messagesOf(messages), QStringList(3, "OpenSubtitles key saved"));

    // Read back as a new run of the program reads it.
    screen.saveKey("kept key");
    services.settings->flush();
    // A second service on the same path shares no memory with the first, so the key can only come
    // from the flushed file, by way of its encrypted field.
    SettingsService reread(services.settingsPath());
    EXPECT_EQ(awaitTask(reread.loadSettings()).openSubtitlesApiKey, "kept key");
}

TEST_F(SettingsScreenTest, ClearHistoryEmptiesTheHistoryAndSaysSo) {
    const VideoItem item{.id = Media + "/h264_1s.mp4", .title = "clip", .path = Media + "/h264_1s.mp4"};
    awaitTask(services.store->recordPlayback(item));
    awaitTask(services.store->saveProgress(item, 100, 40));
    // The two writes above went straight to the store, so the lists must load again before they
    // can show the item.
    awaitTask(root->lists()->loadPersistedState());
    ASSERT_EQ(root->lists()->recentlyPlayed()->count(), 1);

    screen.clearHistory();
    EXPECT_EQ(root->lists()->recentlyPlayed()->count(), 0);
    EXPECT_EQ(messagesOf(messages), QStringList({"Playback history cleared"}));
    // The list in memory empties at once, while the rows in the store may go a little later, hence
    // the polling.
    ASSERT_TRUE(waitUntil([&] { return awaitTask(services.store->loadRecentlyPlayed()).isEmpty(); }));
}

TEST_F(SettingsScreenTest, CacheControlsEmptyTheResolversCaches) {
    awaitTask(services.database->run([](SqliteConnection& db) {
        for (const char* url : {"https://youtu.be/a", "https://youtu.be/b"})
            db.execute("INSERT INTO url_cache (url, video_url, expires_at) VALUES (?, ?, NULL)",
                       {QString(url), QString(url) + "/stream"});
        db.execute("INSERT INTO metadata_cache (url, title, expires_at) VALUES (?, ?, ?)",
                   {"https://youtu.be/a", "A", "2099-01-01T00:00:00.000"});
    }));
    // Running initDatabase again serves as the reload: it fills the resolver's memory from
    // whatever rows the tables hold at that moment.
    const auto reloadFromDatabase = [&] { awaitTask(services.resolver->initDatabase(*services.database)); };
    reloadFromDatabase();
    screen.setResolver(services.resolver.get());
    EXPECT_EQ(screen.resolveCacheCount(), 2);
    EXPECT_EQ(screen.metadataCacheCount(), 1);

    screen.clearResolveCache();
    EXPECT_EQ(screen.resolveCacheCount(), 0);
    EXPECT_EQ(screen.metadataCacheCount(), 1) << "metadata stays";

    // The rows are still in the database: a reload brings the streams back.
    reloadFromDatabase();
    // The reload went to the resolver directly, so the screen has to be told to count again.
    screen.updateCacheStats();
    EXPECT_EQ(screen.resolveCacheCount(), 2);

    // The task form is awaited so that the deletion is finished before the rows are counted: 2 + 1
    // were planted, 0 may remain.
    awaitTask(screen.clearDatabaseCacheTask());
    const int rowsLeft = awaitTask(services.database->run([](SqliteConnection& db) {
        return db
            .selectOne("SELECT (SELECT COUNT(*) FROM url_cache) + (SELECT COUNT(*) FROM metadata_cache) AS n")
            ->value("n")
            .toInt();
    }));
    EXPECT_EQ(rowsLeft, 0);
    EXPECT_EQ(screen.resolveCacheCount(), 2) << "the memory still holds them";

    awaitTask(screen.clearAllCachesTask());
    EXPECT_EQ(screen.resolveCacheCount(), 0);
    EXPECT_EQ(screen.metadataCacheCount(), 0);
    // Rows left behind would return to memory with this reload, so zero counts afterwards prove
    // that both the tables and the memory were emptied.
    reloadFromDatabase();
    EXPECT_EQ(services.resolver->getCacheStats().value("resolveCache"), 0);
    EXPECT_EQ(services.resolver->getCacheStats().value("metadataCache"), 0);
    EXPECT_EQ(messagesOf(messages), QStringList({"Memory cache cleared (URLs still cached in DB)",
                                                 "Database cache cleared (persistent storage)",
                                                 "All caches cleared (DB + memory)"}));
}

TEST_F(SettingsScreenTest, ALinkResolvedElsewhereShowsUpAtTheNextRefresh) {
    FakeYtDlp fake;
    fake.always({{"stdout", QJsonArray{"https://v/stream"}}});
    screen.setCacheRefreshInterval(std::chrono::milliseconds(50));
    screen.setResolver(services.resolver.get());
    ASSERT_EQ(screen.resolveCacheCount(), 0);
    // Created once the count is known to be 0, so the step from 0 to 1 is the one change it should
    // see.
    QSignalSpy changes(&screen, &SettingsScreenState::resolveCacheCountChanged);

    // Resolved without going through the screen, which can learn of it only by its periodic
    // refresh.
    awaitTask(services.resolver->resolveUrl("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    ASSERT_TRUE(waitUntil([&] { return screen.resolveCacheCount() == 1; }, 5000));
    QTest::qWait(200); // a few more refreshes with nothing new redraw nothing
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(SettingsScreenTest, TheKeyGuideOpensItsPageOrSaysWhereToGo) {
    QList<QUrl> opened;
    // Captured by reference, so setting it to false later makes the same opener report failure.
    bool opens = true;
    screen.setUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return opens;
    });
    screen.openKeyGuidePage();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), "https");
    EXPECT_EQ(opened.first().path(), "/en/consumers");
    EXPECT_TRUE(messages.isEmpty());

    opens = false;
    screen.openKeyGuidePage();
    EXPECT_EQ(messagesOf(messages), QStringList({"Couldn't open the browser — visit " +
                                                 opened.first().host() + "/en/consumers manually."}));
    EXPECT_EQ(SettingsScreenState::guideSteps().size(), 6);
}

TEST_F(SettingsScreenTest, RescanCountsTheVideosAndRefusesASecondPressMeanwhile) {
    // The expected count of 2 needs a folder with no other videos, and QFile::copy refuses to
    // overwrite, so neither file may be there beforehand.
    const QString videos = TestEnvironment::home() + "/Videos";
    ASSERT_TRUE(QDir().mkpath(videos));
    for (const char* name : {"h264_6s.mp4", "tracks.mkv"})
        ASSERT_TRUE(QFile::copy(Media + "/" + name, videos + "/" + name));

    screen.setScanService(root->scanService());
    QSignalSpy scanning(&screen, &SettingsScreenState::scanningChanged);
    screen.scanLibrary();
    ASSERT_TRUE(screen.scanning());
    screen.scanLibrary(); // refused while scanning
    ASSERT_TRUE(waitUntil([&] { return !screen.scanning(); }, 20000));
    // One change to scanning and one back; a second scan let through would add to these and to the
    // messages.
    EXPECT_EQ(scanning.size(), 2);
    EXPECT_EQ(screen.videoCount(), 2);
    EXPECT_EQ(messagesOf(messages), QStringList({"Library scan completed"}));

    // Two columns need a width above 900; exactly 900 still gives one.
    EXPECT_TRUE(SettingsScreenState::twoColumns(901));
    EXPECT_FALSE(SettingsScreenState::twoColumns(900));
}

TEST(SettingsSaveFailure, IsReportedAndTheRecordInUseStays) {
    QTemporaryDir dir;
    // A file where the settings folder should be: no write can succeed.
    QFile blocker(dir.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsService service(dir.filePath("config/settings.json"), std::chrono::milliseconds(0));
    Theme theme(nullptr);
    AppSettings settings(service, theme);
    QSignalSpy failed(&settings, &AppSettings::showAppSnackBar);

    settings.changeSettings(PlaybackSettings{.autoResume = false});
    // wait() needs an emission that arrives while it runs, so the failure must be reported from
    // the event loop and not inside changeSettings.
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(), "Couldn't save the settings — the previous settings are kept.");
    EXPECT_FALSE(settings.playbackSettings().autoResume) << "the change stays in use";
    EXPECT_FALSE(QFileInfo(dir.filePath("config")).isDir());
}

TEST_F(SettingsScreenTest, AStoredKeyThatCannotBeReadIsToldToTheUserUntilEnteredAgain) {
    EXPECT_EQ(root->settings()->storedKeyProblem(), "");
    awaitTask(services.settings->saveSettings(
        PlaybackSettings{}.copyWith({.openSubtitlesApiKey = QString("sk-1")})));
    // Keeps the file's bytes while the key in them can still be decrypted; they are put back once
    // the key file is damaged.
    const QByteArray content = settingsFile();
    QSignalSpy problems(root->settings(), &AppSettings::storedKeyProblemChanged);

    // The key file is damaged between two runs.
    QFile keyFile(DataProtection::keyFilePath());
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    keyFile.write("damaged");
    keyFile.close();
    awaitTask(services.settings->saveSettings(PlaybackSettings{}));
    // Called for its flush alone: a write still pending could otherwise land on top of the content
    // restored below.
    settingsFile();
    QFile file(services.settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    awaitTask(services.settings->loadSettings());
    EXPECT_EQ(root->settings()->storedKeyProblem(), SettingsService::storedKeyUnreadableText());
    // Exactly one change, from no problem to the unreadable key text.
    EXPECT_EQ(problems.size(), 1);

    screen.saveKey("sk-2");
    ASSERT_TRUE(waitUntil([&] { return root->settings()->storedKeyProblem().isEmpty(); }));
}
