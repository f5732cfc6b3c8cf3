/*
 * Runs the settings service and its coalescing writer against real files and compares three
 * things: the record in memory, the bytes on disk and the signals sent. The first group of tests
 * shares one service instance, so state carries over and each test starts by resetting memory and
 * deleting the file. A typical test writes a file or saves a record, waits for the task, then
 * loads or reads back. The later tests build their own writers and services with a chosen spacing,
 * to control when a burst of values reaches the write function or the file.
 */
#include "database/coalescing_writer.h"
#include "database/settings_service.h"
#include "platform/data_protection.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

using nlohmann::ordered_json;

namespace {

// Makes every write beyond `bytes` into any file fail, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        // The default action of SIGXFSZ ends the process; with the signal ignored, the oversized
        // write returns an error instead.
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        // The limit holds for the whole process, so it also reaches writes made on other threads.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler: in the other order, a large write in between could
    // end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _saved{};
    void (*_handler)(int);
};

// Fixture for the tests on the shared service instance. Its memory outlives each test, so a test
// that needs a fresh load must first overwrite what memory holds.
class SettingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the shared record back to the defaults. The wait matters: a write still under way
        // could bring the file back after the removal below.
        awaitTask(service().saveSettings(PlaybackSettings{}));
        QFile::remove(path());
    }

    static SettingsService& service() { return SettingsService::instance(); }
    static QString path() { return SettingsService::settingsFilePath(); }

    static void writeFile(const QByteArray& content) {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // A missing file and an empty one both give an empty array, so a test that needs to tell them
    // apart must check separately.
    static QByteArray readFile() {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static PlaybackSettings load() { return awaitTask(service().loadSettings()); }
};

} // namespace

TEST_F(SettingsServiceTest, MissingOrBadFilesLeaveTheDefaults) {
    EXPECT_EQ(load(), PlaybackSettings{});
    EXPECT_FALSE(QFile::exists(path()));

    // Wrong type beside a valid volume, truncated object, array at the top, empty file, number as
    // protected key, bytes that are not UTF-8. One bad field discards the whole file: the volume
    // of 10 is not taken over either.
    const QByteArray bad[] = {R"({"autoResume": "yes", "volume": 10})", "{\"volume\": 1", "[1]", "",
                              R"({"openSubtitlesApiKeyEnc": 5})",       "\xff\xfe{}"};
    for (const QByteArray& content : bad) {
        writeFile(content);
        EXPECT_EQ(load(), PlaybackSettings{}) << content.toStdString();
        EXPECT_EQ(readFile(), content); // never rewritten
    }
}

TEST_F(SettingsServiceTest, AnOversizedOrDeeplyNestedFileIsRefusedUnparsed) {
    const QDir folder = QFileInfo(path()).absoluteDir();
    // Well-formed JSON, so its size alone can be the reason for the refusal.
    const QByteArray huge =
        R"({"volume": 10, "padding": ")" + QByteArray(2 * SettingsService::kLargestFile, 'x') + R"("})";
    LogCapture log("[SettingsService]");
    writeFile(huge);
    EXPECT_EQ(load(), PlaybackSettings{});
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains("larger than 1 MiB")) << log.lines().first().toStdString();
    // Kept aside whole, so the next save does not replace it.
    EXPECT_FALSE(QFile::exists(path()));
    // The end of the name varies, hence the pattern.
    const QStringList aside = folder.entryList({"settings.json.corrupt-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), huge);
    // AFailedWriteKeepsTheCompletePreviousFile expects settings.json to be the only file in this
    // folder, so the copy must not stay behind.
    kept.remove();

    log.clear();
    // Two times 200000 brackets make about 400 KB, below the 1 MiB named in the first message, so
    // the depth is what gets refused. The brackets balance, so the text is valid JSON.
    const int depth = 200000;
    writeFile(QByteArray(R"({"volume": 10, "x": )") + QByteArray(depth, '[') + QByteArray(depth, ']') + "}");
    EXPECT_EQ(load(), PlaybackSettings{});
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains("nested too deeply")) << log.lines().first().toStdString();
}

TEST_F(SettingsServiceTest, PartialFileFillsTheRestWithDefaults) {
    writeFile(R"({"volume": 120, "themeMode": "dark"})");
    const PlaybackSettings loaded = load();
    // Only the volume differs from the defaults here, so this also relies on dark being the
    // default theme.
    EXPECT_EQ(loaded, PlaybackSettings{}.copyWith({.volume = 120.0}));
    EXPECT_EQ(service().settings(), loaded);
}

TEST_F(SettingsServiceTest, SavedKeyIsStoredOnlyProtectedAndComesBack) {
    // The umlaut makes the round trip cover text outside ASCII.
    const QString key = "sk-Schlüssel-42";
    const PlaybackSettings settings = PlaybackSettings{}.copyWith(
        {.volume = 150.0, .themeMode = AppThemeMode::light, .openSubtitlesApiKey = key});
    awaitTask(service().saveSettings(settings));

    const QByteArray content = readFile();
    EXPECT_FALSE(content.contains(key.toUtf8()));
    // ordered_json keeps the keys in file order, where the plain json type would sort them; the
    // comparison below therefore checks the order as well as the names.
    const ordered_json json = ordered_json::parse(content.toStdString());
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    const std::vector<std::string> expectedKeys{"autoResume",
                                                "rememberVolume",
                                                "rememberBrightness",
                                                "defaultSpeed",
                                                "keyboardShortcuts",
                                                "showShortcutHints",
                                                "shortcutsIntroSeen",
                                                "hardwareAcceleration",
                                                "volume",
                                                "brightness",
                                                "themeMode",
                                                "pipOffsetX",
                                                "pipOffsetY",
                                                "openSubtitlesApiKey",
                                                "openSubtitlesApiKeyEnc",
                                                "librarySort"};
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_TRUE(json["openSubtitlesApiKey"].is_null());
    EXPECT_EQ(
        DataProtection::unprotect(QString::fromStdString(json["openSubtitlesApiKeyEnc"].get<std::string>())),
        key);

    // Clears the key from memory and replaces the file, so the load below can get the key only
    // from the restored content.
    awaitTask(service().saveSettings(PlaybackSettings{}));
    writeFile(content);
    EXPECT_EQ(load(), settings);
}

TEST_F(SettingsServiceTest, AKeyThatCannotBeReadIsReportedUntilANewOneIsSaved) {
    const PlaybackSettings withKey =
        PlaybackSettings{}.copyWith({.volume = 120.0, .openSubtitlesApiKey = QString("sk-1")});
    awaitTask(service().saveSettings(withKey));
    const QByteArray content = readFile();
    int changes = 0;
    // Ends the connection when the test returns. The service lives on, and the lambda refers to
    // the local counter, so this object must be destroyed before the counter, hence declared after
    // it.
    QObject context;
    QObject::connect(&service(), &SettingsService::storedKeyUnreadableChanged, &context, [&] { ++changes; });

    // The key file is damaged between two runs.
    QFile keyFile(DataProtection::keyFilePath());
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    keyFile.write("damaged");
    keyFile.close();
    // Drops the key from memory before the old content returns, as a new run would start without
    // it. This save sends no change of the notice: the count after the load is 1.
    awaitTask(service().saveSettings(PlaybackSettings{}));
    writeFile(content);
    const PlaybackSettings loaded = load();
    EXPECT_EQ(loaded.openSubtitlesApiKey, std::nullopt);
    EXPECT_EQ(loaded.volume, 120.0);
    EXPECT_TRUE(service().storedKeyUnreadable());
    EXPECT_EQ(service().property("storedKeyUnreadable"), true);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(SettingsService::storedKeyUnreadableText().isEmpty());

    // Other changes keep the notice; a key entered again ends it and is stored readably.
    awaitTask(service().saveSettings(loaded.copyWith({.volume = 80.0})));
    EXPECT_TRUE(service().storedKeyUnreadable());
    // The key file was damaged above, yet this key must be stored so that it can be read again;
    // the reload at the end proves it.
    awaitTask(service().saveSettings(loaded.copyWith({.openSubtitlesApiKey = QString("sk-2")})));
    EXPECT_FALSE(service().storedKeyUnreadable());
    EXPECT_EQ(changes, 2);
    const QByteArray saved = readFile();
    awaitTask(service().saveSettings(PlaybackSettings{}));
    writeFile(saved);
    EXPECT_EQ(load().openSubtitlesApiKey, QString("sk-2"));
    EXPECT_FALSE(service().storedKeyUnreadable());
}

// Here the load itself rewrites the file: the clear field becomes null and the protected one takes
// over, without any save by the test.
TEST_F(SettingsServiceTest, AClearKeyOfAnOlderFileIsProtectedAtLoad) {
    writeFile(R"({"volume": 90, "openSubtitlesApiKey": "clear-kéy"})");
    const PlaybackSettings loaded = load();
    EXPECT_EQ(loaded.openSubtitlesApiKey, "clear-kéy");
    EXPECT_EQ(loaded.volume, 90.0);

    const QByteArray content = readFile();
    // Searches only the ASCII start of the key, so the check holds whether the é would be written
    // raw or as an escape.
    EXPECT_FALSE(content.contains("clear-k"));
    const ordered_json json = ordered_json::parse(content.toStdString());
    EXPECT_TRUE(json["openSubtitlesApiKey"].is_null());
    ASSERT_TRUE(json["openSubtitlesApiKeyEnc"].is_string());
    EXPECT_EQ(
        DataProtection::unprotect(QString::fromStdString(json["openSubtitlesApiKeyEnc"].get<std::string>())),
        "clear-kéy");
}

TEST_F(SettingsServiceTest, KeyRules) {
    const struct {
        const char* file;
        std::optional<QString> key;
    } cases[] = {
        // A protected key wins over a clear one.
        {R"({"openSubtitlesApiKey": "old", "openSubtitlesApiKeyEnc": "%1"})", "new"},
        // Protected under another key: no key; a clear key beside it is ignored.
        {R"({"openSubtitlesApiKey": "old", "openSubtitlesApiKeyEnc": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})",
         std::nullopt},
        {R"({"openSubtitlesApiKey": "", "openSubtitlesApiKeyEnc": ""})",
         std::nullopt}, // empty counts as none
    };
    // Made at run time, because the protected text depends on the key file of this machine.
    const QString sealed = DataProtection::protect("new").value();
    for (const auto& c : cases) {
        // replace() leaves a case without the placeholder as it is.
        const QByteArray content = QString::fromLatin1(c.file).replace("%1", sealed).toUtf8();
        writeFile(content);
        EXPECT_EQ(load().openSubtitlesApiKey, c.key) << c.file;
        EXPECT_EQ(readFile(), content); // only a clear key alone makes a rewrite
    }

    // The next save of a key that could not be unprotected writes null.
    awaitTask(service().saveSettings(service().settings().copyWith({.volume = 10.0})));
    EXPECT_TRUE(ordered_json::parse(readFile().toStdString())["openSubtitlesApiKeyEnc"].is_null());
}

TEST_F(SettingsServiceTest, AFailedWriteKeepsTheCompletePreviousFile) {
    awaitTask(service().saveSettings(PlaybackSettings{}.copyWith({.volume = 42.0})));
    const QByteArray before = readFile();
    // Without this, a missing file before and after the failed write would compare equal.
    ASSERT_FALSE(before.isEmpty());

    const PlaybackSettings next = PlaybackSettings{}.copyWith({.volume = 43.0});
    {
        // Sixteen bytes are fewer than the record needs, so the write breaks off partway. The
        // block ends before the checks, which run with the normal limit again.
        const FileSizeLimit diskFull(16);
        awaitTask(service().saveSettings(next));
    }
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(service().settings(), next); // memory holds the new record
    EXPECT_TRUE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files).contains("settings.json"));
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files).size(), 1); // no temporary left
}

TEST_F(SettingsServiceTest, ChangesAreSignalled) {
    int changes = 0;
    // No context object ends this connection, so it is cut by hand below; otherwise later changes
    // would call a lambda whose counter is gone.
    const QMetaObject::Connection connection =
        QObject::connect(&service(), &SettingsService::settingsChanged, [&changes] { ++changes; });
    awaitTask(service().saveSettings(PlaybackSettings{}.copyWith({.shortcutsIntroSeen = true})));
    awaitTask(service().saveSettings(service().settings())); // the same record again
    EXPECT_EQ(changes, 1);
    // A load that changes the record signals too: one for the first save, none for the repeated
    // record, one for this load.
    writeFile(R"({"volume": 5})");
    load();
    EXPECT_EQ(changes, 2);
    QObject::disconnect(connection);
}

namespace {

using namespace std::chrono_literals;

// The values a writer handed to its write function, in order; the first write can
// be held until release(), so that a burst arrives while it runs.
class RecordingWrite {
public:
    // Without a hold the promise is fulfilled at once, and the first write passes its wait
    // directly.
    explicit RecordingWrite(bool holdFirst = false) {
        if (!holdFirst)
            release();
    }
    // The function keeps a pointer to this object, so the object must outlive the writer; the
    // tests declare it first.
    CoalescingWriter<int>::Write function() {
        return [this](const int& value) {
            // The list stays empty until the first write has passed the wait, so only that write
            // touches the promises, which work once. This relies on writes not overlapping. The
            // mutex is free during the wait, so a test can call values() meanwhile.
            if (values().empty()) {
                _started.set_value();
                _release.get_future().wait();
            }
            const std::lock_guard lock(_mutex);
            _values.push_back(value);
        };
    }
    void awaitFirstStarted() { _started.get_future().wait(); }
    void release() { _release.set_value(); }
    std::vector<int> values() {
        const std::lock_guard lock(_mutex);
        return _values;
    }

private:
    std::mutex _mutex;
    std::vector<int> _values;
    std::promise<void> _started;
    std::promise<void> _release;
};

// The future is a parameter, not a capture: parameters are copied into the coroutine's frame,
// while captures would vanish with the temporary lambda.
void awaitFuture(QFuture<void> future) {
    awaitTask([](QFuture<void> f) -> QCoro::Task<> { co_await f; }(std::move(future)));
}

PlaybackSettings withVolume(int volume) {
    return PlaybackSettings{}.copyWith({.volume = double(volume)});
}

// Gives -1 when the file cannot be opened, which is below every volume the tests save. Broken JSON
// or a missing volume throws and fails the test.
double volumeInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return ordered_json::parse(file.readAll().toStdString()).at("volume").get<double>();
}

} // namespace

TEST(CoalescingWriterTest, ABurstDuringAWriteIsWrittenOnceWithItsLastValue) {
    RecordingWrite recording(/*holdFirst=*/true);
    CoalescingWriter<int> writer(recording.function(), 0ms);
    const QFuture<void> first = writer.submit(1);
    // Without this wait, 2 could replace 1 before the first write begins, and 1 would never be
    // recorded.
    recording.awaitFirstStarted();
    QList<QFuture<void>> burst;
    for (int value = 2; value <= 100; ++value)
        burst.append(writer.submit(value));
    EXPECT_FALSE(first.isFinished());
    recording.release();
    // Only the last future is awaited; the futures of the values it replaced must be finished by
    // then too.
    awaitFuture(burst.last());
    EXPECT_EQ(recording.values(), std::vector<int>({1, 100}));
    for (const QFuture<void>& future : burst)
        EXPECT_TRUE(future.isFinished());
    EXPECT_TRUE(first.isFinished());
}

TEST(CoalescingWriterTest, SpacingGathersAStreamUntilFlushOrDestruction) {
    RecordingWrite recording;
    {
        // An hour never passes during the test, so a second write can come only from flush() or
        // the destructor.
        CoalescingWriter<int> writer(recording.function(), 1h);
        awaitFuture(writer.submit(1)); // the first value after a quiet spell goes at once
        QFuture<void> pending;
        for (int value = 2; value <= 50; ++value)
            pending = writer.submit(value);
        EXPECT_EQ(recording.values(), std::vector<int>({1}));
        // Returns only after the waiting value is written; the checks below do not wait.
        writer.flush();
        EXPECT_TRUE(pending.isFinished());
        EXPECT_EQ(recording.values(), std::vector<int>({1, 50}));
        // 52 replaces 51 while both wait, and the destructor at the end of the block writes 52
        // alone.
        writer.submit(51);
        writer.submit(52);
    }
    EXPECT_EQ(recording.values(), std::vector<int>({1, 50, 52}));
}

// Gives each test its own folder for services it builds itself, apart from the shared instance.
class SettingsWritesTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("settings.json"); }
    QTemporaryDir dir;
};

TEST_F(SettingsWritesTest, ABurstChangesMemoryAtOnceAndTheFileWhenTheServiceGoes) {
    auto service = std::make_unique<SettingsService>(path(), 1h);
    awaitTask(service->saveSettings(withVolume(1)));
    EXPECT_EQ(volumeInFile(path()), 1);

    // A QCoro task starts running when called, so memory changes before anything is awaited. The
    // tasks are kept to be finished later.
    std::vector<QCoro::Task<>> saves;
    for (int volume = 2; volume <= 60; ++volume) {
        saves.push_back(service->saveSettings(withVolume(volume)));
        EXPECT_EQ(service->settings().volume, volume);
    }
    EXPECT_EQ(volumeInFile(path()), 1); // gathered, not yet written
    service.reset();
    EXPECT_EQ(volumeInFile(path()), 60);
    // The saves must complete even though their service no longer exists.
    for (QCoro::Task<>& save : saves)
        awaitTask(std::move(save));
}

TEST_F(SettingsWritesTest, TheFileNeverGoesBackToAnOlderRecord) {
    SettingsService service(path(), 0ms);
    // Indexed by volume, so slot 0 stays unused. A save that never completes leaves -1 and fails
    // the check.
    std::vector<double> seenAtCompletion(41, -1);
    // The coroutine reaches its captures through this lambda object, so the lambda must stay alive
    // until the last task ends.
    auto saveAndLook = [&](int volume) -> QCoro::Task<> {
        co_await service.saveSettings(withVolume(volume));
        seenAtCompletion[volume] = volumeInFile(path());
    };
    std::vector<QCoro::Task<>> saves;
    for (int volume = 1; volume <= 40; ++volume) {
        saves.push_back(saveAndLook(volume));
        if (volume % 7 == 0)
            awaitTask(std::move(saves.back())); // interleave waits with the burst
    }
    for (QCoro::Task<>& save : saves) {
        // Tasks already moved out and awaited at 7, 14, 21, 28 and 35 count as ready and are
        // skipped.
        if (!save.isReady())
            awaitTask(std::move(save));
    }
    // A later record may already be in the file when a save completes, for example 5 when save 3
    // ends; a smaller one would mean the file went back.
    for (int volume = 1; volume <= 40; ++volume)
        EXPECT_GE(seenAtCompletion[volume], volume) << volume;
    EXPECT_EQ(volumeInFile(path()), 40);
}
