/*
 * Runs DatabaseService against real SQLite files and checks what opening does to them: a fresh
 * file gets the version 7 schema, versions 1 to 6 are upgraded, a newer file stays as it is, and
 * an unusable one is moved aside for a new library. The upgrade tests share a path: writeFile lays
 * down the old file through a plain SqliteConnection, init opens it, and a job given to run reads
 * back the schema and version. init has to be awaited before run, or a StateError comes back. The
 * version number 7, the count of 18 statements and the steps in olderSchema are tied to the
 * creation statements, so a schema change has to update them together.
 */
#include "database/database_schema.h"
#include "database/database_service.h"
#include "support/test_environment.h"

#include "support/await_task.h"
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ordering by rowid gives the statements in the order they were run, which lets tests compare
// whole lists. The indexes SQLite makes itself for UNIQUE columns have a NULL sql and drop out,
// and the name filter removes the sqlite_sequence table that AUTOINCREMENT brings.
QStringList schemaStatements(SqliteConnection& db) {
    QStringList statements;
    for (const SqlRow& row : db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL "
                                                      "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")))
        statements << row.value(QStringLiteral("sql")).toString();
    return statements;
}

// Opens a file with a fresh service and returns its schema and version.
struct Opened {
    QStringList schema;
    int version = 0;
};

// The service lives only inside this function, so callers can open the same file again afterwards
// with their own connection. Schema and version are read in one job and returned by value.
Opened openAndRead(const QString& path) {
    DatabaseService service(path);
    awaitTask(service.init());
    return awaitTask(service.run([](SqliteConnection& db) {
        return Opened{schemaStatements(db), db.userVersion()};
    }));
}

// Writes a file by SQL as an older release left it.
void writeFile(const QString& path, const QStringList& statements, int version) {
    // A plain connection bypasses the service, so no upgrade step runs while the old file is being
    // written. It goes out of scope on return, before a test hands the file to the service.
    SqliteConnection db(path);
    for (const QString& sql : statements)
        db.exec(sql);
    db.setUserVersion(version);
}

class DatabaseServiceTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the same default name refers to a different
    // folder in each one, and the folder is deleted along with the fixture.
    QString path(const char* name = "corvanel.db") const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(DatabaseServiceTest, FreshFileHasEveryTableAndIndexAtVersion7) {
    const Opened opened = openAndRead(path());
    EXPECT_EQ(opened.version, 7);
    // Compares text and order, not just names: a statement that runs in another place or differs
    // by a space fails here.
    EXPECT_EQ(opened.schema, DatabaseSchema::creationStatements());
    EXPECT_EQ(opened.schema.size(), 18);
    // The 20 characters include the space after the name, so a table whose name merely begins with
    // "videos" would not match.
    EXPECT_EQ(opened.schema.at(0).left(20), QStringLiteral("CREATE TABLE videos "));
    EXPECT_EQ(opened.schema.last(),
              QStringLiteral("CREATE INDEX ix_metadata_cache_expires ON metadata_cache(expires_at)"));
}

TEST_F(DatabaseServiceTest, GuardErrorBeforeInit) {
    DatabaseService service(path());
    EXPECT_FALSE(service.isOpen());
    try {
        awaitTask(service.run([](SqliteConnection& db) { return db.userVersion(); }));
        FAIL() << "expected the guard error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("DatabaseService.init() must be awaited before accessing the database."));
    }
    // db() throws straight from the call, while the job above reports the same kind of error
    // through run.
    EXPECT_THROW(service.db(), StateError);
}

TEST_F(DatabaseServiceTest, ForeignKeysAreOnAndCascade) {
    DatabaseService service(path());
    awaitTask(service.init());
    const auto counts = awaitTask(service.run([](SqliteConnection& db) {
        db.execute(QStringLiteral("INSERT INTO videos (source_key, video_type, title) VALUES (?, ?, ?)"),
                   {QStringLiteral("/v.mp4"), QStringLiteral("LOCAL"), QStringLiteral("v")});
        const qint64 id = db.lastInsertRowId();
        db.execute(QStringLiteral("INSERT INTO favorites (video_id) VALUES (?)"), {id});
        db.execute(QStringLiteral("INSERT INTO playback_history (video_id) VALUES (?)"), {id});
        // SQLite leaves foreign keys unenforced unless the connection switches them on. Without
        // that, this delete would leave one row in favorites and one in playback_history, and the
        // sum below would be 2 instead of 0.
        db.execute(QStringLiteral("DELETE FROM videos WHERE id = ?"), {id});
        return db
            .selectOne(QStringLiteral("SELECT (SELECT COUNT(*) FROM favorites) + "
                                      "(SELECT COUNT(*) FROM playback_history) AS n"))
            ->value(QStringLiteral("n"))
            .toInt();
    }));
    EXPECT_EQ(counts, 0);
}

TEST_F(DatabaseServiceTest, SecondInitReturnsTheSameConnection) {
    DatabaseService service(path());
    SqliteConnection* first = awaitTask(service.init());
    SqliteConnection* second = awaitTask(service.init());
    EXPECT_EQ(first, second);
}

// Schemas of older releases, as they were created.
namespace {
const QString kV2Videos = QStringLiteral(
    "CREATE TABLE videos (id INTEGER PRIMARY KEY AUTOINCREMENT, source_key TEXT NOT NULL UNIQUE, "
    "video_type TEXT NOT NULL, source_platform TEXT, title TEXT NOT NULL, file_path TEXT, source_url TEXT, "
    "thumbnail_path TEXT, duration_seconds INTEGER, resolution TEXT, file_size INTEGER, format TEXT, "
    "created_at TEXT DEFAULT CURRENT_TIMESTAMP)");
// Has no completed_at column, so a file older than version 6 proves that the upgrade adds it.
const QString kV2History = QStringLiteral(
    "CREATE TABLE playback_history (video_id INTEGER PRIMARY KEY REFERENCES videos(id) ON DELETE CASCADE, "
    "played_at TEXT DEFAULT CURRENT_TIMESTAMP, play_count INTEGER DEFAULT 1)");

// Example: version 3 keeps the playlist tables but takes source_type out of playlists, uses the
// old history table, and leaves out the _cache and playback_prefs statements. Version 6 differs
// from the current schema just by the missing playback_prefs.
QStringList olderSchema(int version) {
    // Start from the current creation and take away what later versions added.
    QStringList statements;
    for (const QString& sql : DatabaseSchema::creationStatements()) {
        // These tests search the whole statement, so an index that names such a table is dropped
        // together with it. Left behind, it would fail in writeFile for want of its table.
        const bool playlistTable = sql.contains(QLatin1String("playlist"));
        const bool cacheTable = sql.contains(QLatin1String("_cache"));
        const bool prefs = sql.contains(QLatin1String("playback_prefs"));
        if (sql.startsWith(QLatin1String("CREATE TABLE playback_history"))) {
            statements << (version < 6 ? kV2History : sql);
            continue;
        }
        if (playlistTable && version < 3)
            continue;
        // Version 2 has already skipped this statement above, so the branch serves version 3. The
        // opening bracket keeps other tables whose names start with "playlists" out of it.
        if (sql.startsWith(QLatin1String("CREATE TABLE playlists (")) && version < 4) {
            QString old = sql;
            // remove() edits the string in place, hence the copy. It does nothing when the text is
            // not found, so the column definition here has to match the creation statement to the
            // letter.
            statements << old.remove(QStringLiteral("source_type TEXT NOT NULL DEFAULT 'YOUTUBE', "));
            continue;
        }
        if (cacheTable && version < 5)
            continue;
        if (prefs && version < 7)
            continue;
        statements << sql;
    }
    return statements;
}

QStringList columnsOf(const QString& path, const char* table) {
    SqliteConnection db(path);
    QStringList names;
    for (const SqlRow& row : db.select(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table))))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}
} // namespace

class DatabaseUpgradeTest : public DatabaseServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(DatabaseUpgradeTest, OlderFileIsUpgradedToVersion7AndKeepsItsRows) {
    const int version = GetParam();
    writeFile(path(), olderSchema(version), version);
    {
        // The inner block ends this connection before the service opens the file. The row goes in
        // beforehand so that the last check can show the upgrade kept it.
        SqliteConnection db(path());
        db.execute(
            QStringLiteral("INSERT INTO videos (source_key, video_type, title) VALUES ('k', 'LOCAL', 't')"));
    }
    const Opened opened = openAndRead(path());
    EXPECT_EQ(opened.version, 7);
    // Every current table and index exists.
    for (const QString& sql : DatabaseSchema::creationStatements()) {
        // Field 2, counted from zero, is the name: "CREATE TABLE videos (" gives "videos", and
        // "CREATE INDEX ix_metadata_cache_expires ON" gives the index name.
        const QString name = sql.section(u' ', sql.startsWith(QLatin1String("CREATE INDEX")) ? 2 : 2, 2);
        EXPECT_TRUE(opened.schema.join(u'\n').contains(name)) << name.toStdString();
    }
    // SQLite adds a new column at the end of a table. Files from before version 4 therefore end in
    // created_at, updated_at, source_type, while later ones have source_type right after
    // total_videos. Version 2, which starts with no playlists table, is expected to reach the late
    // order as well.
    EXPECT_EQ(
        columnsOf(path(), "playlists"),
        QStringList({"id", "youtube_playlist_id", "title", "thumbnail", "total_videos",
                     version < 4 ? "created_at" : "source_type", version < 4 ? "updated_at" : "created_at",
                     version < 4 ? "source_type" : "updated_at"}));
    EXPECT_TRUE(columnsOf(path(), "playback_history").contains(QStringLiteral("completed_at")));
    SqliteConnection db(path());
    EXPECT_EQ(db.select(QStringLiteral("SELECT * FROM videos")).size(), 1);
}

// Version 1 is not in the list because its tables are dropped instead of carried over; the next
// test covers it.
INSTANTIATE_TEST_SUITE_P(Versions2To6, DatabaseUpgradeTest, ::testing::Values(2, 3, 4, 5, 6));

TEST_F(DatabaseServiceTest, Version1DropsOldTablesAndCreatesEverything) {
    writeFile(path(),
              {QStringLiteral("CREATE TABLE movies (id INTEGER)"),
               QStringLiteral("CREATE TABLE users (id INTEGER)"),
               QStringLiteral("CREATE TABLE favorites (movie_id INTEGER)"),
               QStringLiteral("CREATE TABLE scene_bookmarks (id INTEGER)"),
               QStringLiteral("CREATE TABLE keepme (id INTEGER)")},
              1);
    const Opened opened = openAndRead(path());
    EXPECT_EQ(opened.version, 7);
    // The unrelated table survives and comes first, as it was there before the new tables. The old
    // favorites shares its name with a current table, so it has to be dropped before the current
    // one can be created.
    QStringList expected = {QStringLiteral("CREATE TABLE keepme (id INTEGER)")};
    expected << DatabaseSchema::creationStatements();
    EXPECT_EQ(opened.schema, expected);
}

// A file whose tables do not fit its version number, or one another program made,
// is kept aside untouched and a new library starts.
TEST_F(DatabaseServiceTest, AForeignOrInconsistentFileIsMovedAsideUntouched) {
    // A version-6 file that already has a playback_prefs table cannot take the
    // version-7 step; nothing of the upgrade may remain in it.
    QStringList v6 = olderSchema(6);
    v6 << QStringLiteral("CREATE TABLE playback_prefs (x INTEGER)");
    QStringList v7 = DatabaseSchema::creationStatements();
    // Renames the title columns while the file still claims version 7, so the version number alone
    // cannot reveal the mismatch.
    v7.replaceInStrings(QStringLiteral("title TEXT"), QStringLiteral("label TEXT"));
    // Version 0 is SQLite's default for a file that never set one, so the second case looks like a
    // new file by number and differs by its existing videos table.
    const struct {
        const char* what;
        QStringList statements;
        int version;
    } cases[] = {
        {"an upgrade that cannot apply", v6, 6},
        {"another program's file", {QStringLiteral("CREATE TABLE videos (id INTEGER, url TEXT)")}, 0},
        {"columns that are not its version's", v7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pattern also matches the copy moved aside in the previous case. If that stayed, the
        // count of one below would fail from the second case on.
        for (const QString& old : QDir(dir.path()).entryList({QStringLiteral("corvanel.db*")}))
            QFile::remove(dir.filePath(old));
        writeFile(path(), c.statements, c.version);
        QFile original(path());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The bytes are taken before the service touches the file, to be compared with the copy
        // that was moved aside.
        const QByteArray bytes = original.readAll();
        original.close();

        DatabaseService service(path());
        awaitTask(service.init());
        EXPECT_TRUE(service.startedNewLibrary());
        EXPECT_EQ(awaitTask(service.run([](SqliteConnection& db) { return db.userVersion(); })), 7);
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("corvanel.db.corrupt-*")});
        // Stops the test on an empty list, because first() below needs an element.
        ASSERT_EQ(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
    }
}

// A path SQLite cannot keep a library at fails with the reason and the path, and
// nothing there is changed.
TEST_F(DatabaseServiceTest, APathThatHoldsNoFileFailsWithItsReasonAndLeavesItAlone) {
    const QString folder = dir.filePath(QStringLiteral("folder.db"));
    QDir().mkpath(folder);
    const QString fifo = dir.filePath(QStringLiteral("fifo.db"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = dir.filePath(QStringLiteral("loop.db"));
    // The relative target is resolved from the link's own folder, so the link points to itself and
    // cannot be followed to a file.
    ASSERT_EQ(::symlink("loop.db", QFile::encodeName(loop).constData()), 0);
    for (const QString& unusable : {folder, fifo, loop}) {
        DatabaseService service(unusable);
        try {
            awaitTask(service.init());
            // Records the failure without leaving the test, so the remaining paths are still
            // tried.
            ADD_FAILURE() << "opened " << unusable.toStdString();
        } catch (const DatabaseUnavailable& e) {
            EXPECT_EQ(e.path(), unusable);
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        }
        EXPECT_FALSE(service.isOpen());
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // These paths must not be treated like damaged files, which are renamed and replaced.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.corrupt-*")}), QStringList());
}

TEST_F(DatabaseServiceTest, NewerVersionIsOpenedUntouched) {
    const QStringList statements = {QStringLiteral("CREATE TABLE future (id INTEGER)")};
    // 9 is above the current 7. The file must keep its number and gain no tables, in contrast to
    // the foreign file with version 0, which is moved aside.
    writeFile(path(), statements, 9);
    const Opened opened = openAndRead(path());
    EXPECT_EQ(opened.version, 9);
    EXPECT_EQ(opened.schema, statements);
}

TEST_F(DatabaseServiceTest, DamagedFileIsMovedAsideAndANewLibraryStarts) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two 4096-byte blocks of 'x' lack the header that SQLite files start with. The block
        // closes the file, which flushes it, before the service opens it.
        file.write(QByteArray(8192, 'x'));
    }
    const Opened opened = openAndRead(path());
    EXPECT_EQ(opened.version, 7);
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("corvanel.db.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(8192, 'x'));
}

TEST_F(DatabaseServiceTest, LegacyFileIsMovedOnceAndUpgraded) {
    const QString support = QDir(TestEnvironment::home()).filePath(QStringLiteral(".local/share/corvanel"));
    // This folder belongs to the shared test home and not to the fixture's own, so leftovers are
    // cleared here and again at the end.
    QDir(support).removeRecursively();
    QDir().mkpath(support);
    const QString legacy = QDir(support).filePath(QStringLiteral("belmaroon.db"));
    writeFile(legacy, olderSchema(5), 5);

    // Resolving the path is itself what renames the old file; the upgrade from 5 to 7 happens
    // later, when the file is opened.
    const QString resolved = DatabaseService::resolveDatabasePath();
    EXPECT_EQ(resolved, QDir(support).filePath(QStringLiteral("corvanel.db")));
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_EQ(openAndRead(resolved).version, 7);

    // With both files present the legacy one is left alone.
    writeFile(legacy, olderSchema(5), 5);
    EXPECT_EQ(DatabaseService::resolveDatabasePath(), resolved);
    EXPECT_TRUE(QFile::exists(legacy));
    // Still version 5, so the old file was neither moved nor upgraded.
    EXPECT_EQ(SqliteConnection(legacy).userVersion(), 5);
    QDir(support).removeRecursively();
}

TEST_F(DatabaseServiceTest, DevelopmentTreeKeepsTheDatabaseInItsDatabaseFolder) {
    const QString previous = QDir::currentPath();
    QTemporaryDir tree;
    QFile marker(QDir(tree.path()).filePath(QLatin1String(DatabaseService::kDevelopmentTreeMarker)));
    // Checked before the current directory changes, so a failure here cannot leave the process in
    // a folder that is about to be deleted.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QDir::setCurrent(tree.path());
    const QString resolved = DatabaseService::resolveDatabasePath();
    // The current directory is shared by the whole process. It is restored before the checks and
    // before the temporary tree is removed.
    QDir::setCurrent(previous);
    EXPECT_EQ(resolved, QDir(tree.path()).filePath(QStringLiteral("database/corvanel.db")));
    // The tree held nothing but the marker, so resolving the path must have created this folder.
    EXPECT_TRUE(QDir(QDir(tree.path()).filePath(QStringLiteral("database"))).exists());
}

TEST_F(DatabaseServiceTest, FailingJobRethrowsAndLaterJobsStillRun) {
    DatabaseService service(path());
    awaitTask(service.init());
    // The error thrown inside the job reaches whoever awaits it, and the next job shows that the
    // connection still works afterwards.
    EXPECT_THROW(awaitTask(service.run([](SqliteConnection& db) { db.exec(QStringLiteral("NOT SQL")); })),
                 SqlError);
    EXPECT_EQ(awaitTask(service.run([](SqliteConnection& db) { return db.userVersion(); })), 7);
}
