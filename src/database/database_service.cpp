#include "database/database_service.h"

#include "database/database_schema.h"
#include "platform/app_paths.h"
#include "support/clock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kSidecarSuffixes[] = {"-journal", "-wal", "-shm"};

// Renames a database file together with its journal files, so a pending
// transaction travels with it.
bool moveDatabaseFile(const QString& from, const QString& to) {
    if (!QFile::rename(from, to))
        return false;
    for (const char* suffix : kSidecarSuffixes) {
        const QString sidecar = from + QLatin1String(suffix);
        if (QFile::exists(sidecar))
            QFile::rename(sidecar, to + QLatin1String(suffix));
    }
    return true;
}

// Checks that the file is a readable SQLite database; throws SqlError otherwise.
void checkReadable(SqliteConnection& db) {
    db.userVersion();
    const auto rows = db.select(QStringLiteral("PRAGMA quick_check"));
    if (rows.size() != 1 ||
        rows.first().value(QStringLiteral("quick_check")).toString() != QLatin1String("ok"))
        throw SqlError(11 /* SQLITE_CORRUPT */, QStringLiteral("integrity check failed"));
}

} // namespace

DatabaseService& DatabaseService::instance() {
    static DatabaseService service;
    return service;
}

DatabaseService::DatabaseService(QString path)
    : m_path(std::move(path)) {
    // One long-lived thread: jobs run one at a time, in the order they were posted.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

DatabaseService::~DatabaseService() {
    m_thread.waitForDone();
}

SqliteConnection& DatabaseService::db() const {
    if (!m_connection || !isOpen())
        throw StateError(QString::fromLatin1(kNotInitialized));
    return *m_connection;
}

QString DatabaseService::resolveDatabasePath() {
    const QString supportDir = AppPaths::dataDir();
    QString folder = QDir::current().filePath(QStringLiteral("database"));
    if (!QFile::exists(QDir::current().filePath(QLatin1String(kDevelopmentTreeMarker))))
        folder = supportDir;
    QDir().mkpath(folder);

    const QString databasePath = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    const QString legacyPath = QDir(supportDir).filePath(QLatin1String(kLegacyFileName));
    if (!QFile::exists(databasePath) && QFile::exists(legacyPath)) {
        if (moveDatabaseFile(legacyPath, databasePath))
            qDebug().noquote() << "[DatabaseService] Moved" << legacyPath << "to" << databasePath;
        else
            qDebug().noquote() << "[DatabaseService] Could not move" << legacyPath << "to" << databasePath;
    }
    return databasePath;
}

QCoro::Task<SqliteConnection*> DatabaseService::init() {
    if (isOpen())
        co_return m_connection.get();
    if (m_path.isEmpty())
        m_path = resolveDatabasePath();
    auto failure = std::make_shared<std::exception_ptr>();
    QFuture<void> done = QtConcurrent::run(&m_thread, [this, failure] {
        try {
            openOnDatabaseThread();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    co_await done;
    if (*failure)
        std::rethrow_exception(*failure);
    co_return m_connection.get();
}

void DatabaseService::openOnDatabaseThread() {
    if (m_connection)
        return; // an earlier init() call opened it while this one waited

    auto open = [this] {
        auto connection = std::make_unique<SqliteConnection>(m_path);
        connection->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Room for a large library's pages (SQLite's default keeps 2 MiB): long
        // lists then read from memory instead of re-reading the file.
        connection->exec(QStringLiteral("PRAGMA cache_size = -16384"));
        checkReadable(*connection);
        return connection;
    };

    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = open();
    } catch (const SqlError& e) {
        if (!e.isCorruption())
            throw;
        // Keep the damaged file for the user (never delete a library) and start anew.
        const QString aside =
            m_path + QStringLiteral(".corrupt-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        connection.reset();
        if (!moveDatabaseFile(m_path, aside))
            throw;
        qDebug().noquote() << "[DatabaseService] The database file is damaged (" << e.what()
                           << "); it was moved to" << aside << "and a new library was started.";
        connection = open();
    }

    const int version = connection->userVersion();
    if (version > DatabaseSchema::kVersion) {
        qDebug().noquote() << "[DatabaseService] The database has schema version" << version
                           << "from a newer release; opening it without changing the schema.";
    } else if (version < DatabaseSchema::kVersion) {
        connection->transaction([&] {
            if (version == 0)
                DatabaseSchema::create(*connection);
            else
                DatabaseSchema::upgrade(*connection, version, DatabaseSchema::kVersion);
            connection->setUserVersion(DatabaseSchema::kVersion);
        });
    }
    m_connection = std::move(connection);
    m_open = true;
}
