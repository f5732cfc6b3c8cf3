#include "database/database_service.h"
#include "database/playlist_repository.h"
#include "database/settings_service.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Kills a process that is writing the library and the settings at random moments,
// then checks after each kill that every write it had reported done is there and
// that both files are whole. The writer is this same test program, started with
// the folder to write in; CORVANEL_CRASH_KILLS sets the number of kills (a few
// dozen by default).

namespace {

constexpr const char* kFolderVariable = "CORVANEL_CRASH_FOLDER";
constexpr const char* kFirstVariable = "CORVANEL_CRASH_FIRST";

QString libraryPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("corvanel.db"));
}
QString settingsPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("settings.json"));
}
QString title(qint64 n) {
    return QStringLiteral("written %1").arg(n);
}
// The playlist's unique key: indexed, so each check after a kill is one index
// lookup and the test's time grows with the number of kills, not its square.
QString key(qint64 n) {
    return QStringLiteral("key-%1").arg(n);
}
// The volume the settings save number `n` stores.
double volumeOf(qint64 n) {
    return double(n % 201);
}

// What the writer reported done, by kind.
struct Reported {
    qint64 library = 0;
    qint64 settings = 0;
    QList<qint64> libraryDone; // every reported number; numbers skipped after a kill are absent
};

void readReports(const QByteArray& output, Reported& reported) {
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;
        if (words[0] == "library") {
            reported.library = std::max(reported.library, words[1].toLongLong());
            reported.libraryDone.append(words[1].toLongLong());
        } else if (words[0] == "settings")
            reported.settings = std::max(reported.settings, words[1].toLongLong());
    }
}

// The writer: numbered playlists into the library and numbered settings saves,
// each reported on its own line once it has completed. Runs until killed.
TEST(CrashConsistencyWriter, WritesUntilKilled) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started only by the crash-consistency test";
    DatabaseService database(libraryPath(folder));
    awaitTask(database.init());
    SettingsService settings(settingsPath(folder), std::chrono::milliseconds(0));
    const PlaylistRepository playlists(database);
    for (qint64 n = qEnvironmentVariableIntValue(kFirstVariable);; ++n) {
        awaitTask(playlists.createLocalPlaylist(title(n), key(n)));
        std::printf("library %lld\n", static_cast<long long>(n));
        awaitTask(settings.saveSettings(PlaybackSettings{}.copyWith({.volume = volumeOf(n)})));
        std::printf("settings %lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}

TEST(CrashConsistency, EveryReportedWriteSurvivesARandomKillAndTheFilesStayWhole) {
    const int kills = qEnvironmentVariableIsSet("CORVANEL_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("CORVANEL_CRASH_KILLS")
                          : 30;
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    Reported reported;
    qint64 next = 1;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
        environment.insert(QString::fromLatin1(kFirstVariable), QString::number(next));
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=CrashConsistencyWriter.*")});
        ASSERT_TRUE(writer.waitForStarted());
        // Killed at a random moment once it writes: before, during or after a step.
        QByteArray output;
        while (!output.contains("library ") && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();
        ASSERT_TRUE(output.contains("library ")) << writer.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(200000));
        writer.kill();
        writer.waitForFinished();
        output += writer.readAllStandardOutput();
        const Reported before = reported;
        readReports(output, reported);
        ASSERT_GE(reported.library, before.library);

        // Every reported row is there, and the file is a whole database.
        {
            SqliteConnection db(libraryPath(folder.path()));
            EXPECT_EQ(db.selectOne(QStringLiteral("PRAGMA integrity_check"))
                          ->value(QStringLiteral("integrity_check")),
                      QStringLiteral("ok"));
            qint64 present = 0;
            for (const qint64 n : reported.libraryDone) {
                const auto row = db.selectOne(
                    QStringLiteral("SELECT title FROM playlists WHERE youtube_playlist_id = ?"), {key(n)});
                present += row && row->value(QStringLiteral("title")).toString() == title(n);
            }
            EXPECT_EQ(present, reported.libraryDone.size()) << "after kill " << kill;
        }
        // The settings file is whole and holds the last reported save or the one after it.
        if (reported.settings > 0) {
            QFile file(settingsPath(folder.path()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            const auto json = nlohmann::json::parse(content.constBegin(), content.constEnd(), nullptr, false);
            ASSERT_FALSE(json.is_discarded()) << "after kill " << kill << ": " << content.toStdString();
            const double volume = json.value("volume", -1.0);
            // A round that reported no save yet may have been killed during its first.
            const bool inFirstSave = reported.settings < next && volume == volumeOf(next);
            EXPECT_TRUE(volume == volumeOf(reported.settings) || volume == volumeOf(reported.settings + 1) ||
                        inFirstSave)
                << "after kill " << kill << ": volume " << volume << ", last reported " << reported.settings;
        }
        // A number whose write may have been under way is not used again.
        next = std::max(reported.library, reported.settings) + 2;
        if (HasFailure())
            break;
    }
    EXPECT_GT(reported.library, 0);
}

} // namespace
