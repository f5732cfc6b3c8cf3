#include "database/database_service.h"

#include "database/database_schema.h"
#include "database/log_categories.h"
#include "platform/app_paths.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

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

// The tables of a file and their column names.
QHash<QString, QSet<QString>> tableColumns(SqliteConnection& db) {
    QHash<QString, QSet<QString>> tables;
    for (const SqlRow& table :
         db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QString name = table.value(QStringLiteral("name")).toString();
        QSet<QString>& columns = tables[name];
        for (const SqlRow& column :
             db.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {name}))
            columns.insert(column.value(QStringLiteral("name")).toString());
    }
    return tables;
}

// Whether a file that says it is at the current version has every table and
// column of that version.
bool hasCurrentSchema(SqliteConnection& db) {
    SqliteConnection model(QStringLiteral(":memory:"));
    DatabaseSchema::create(model);
    const QHash<QString, QSet<QString>> present = tableColumns(db);
    const QHash<QString, QSet<QString>> expected = tableColumns(model);
    for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        const auto found = present.constFind(table.key());
        if (found == present.cend() || !found->contains(table.value()))
            return false;
    }
    return true;
}

// A schema step that fails on the file's own tables, as opposed to a failure to
// read or write it (a full disk, a lock), which must leave the library where it is.
bool isSchemaMismatch(const SqlError& error) {
    return (error.code() & 0xff) == SQLITE_ERROR || (error.code() & 0xff) == SQLITE_CONSTRAINT;
}

// Refuses a path that is no file SQLite can keep a library in, before SQLite
// touches it: a directory, a FIFO (opening it would wait forever), a device, a
// link loop, a folder that cannot be searched.
void refuseUnusablePath(const QString& path) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT)
            return; // created on opening
        throw DatabaseUnavailable(QString::fromLocal8Bit(std::strerror(errno)), path);
    }
    if (!S_ISREG(status.st_mode))
        throw DatabaseUnavailable(QCoreApplication::translate("DatabaseService", "It is not a regular file."),
                                  path);
}

} // namespace

DatabaseService& DatabaseService::instance() {
    static DatabaseService service;
    return service;
}

DatabaseService::DatabaseService(QString path)
    : _path(std::move(path)) {
    // One long-lived thread: jobs run one at a time, in the order they were posted.
    _thread.setMaxThreadCount(1);
    _thread.setExpiryTimeout(-1);
}

DatabaseService::~DatabaseService() {
    _thread.waitForDone();
}

SqliteConnection& DatabaseService::db() const {
    if (!_connection || !isOpen())
        throw StateError(QString::fromLatin1(kNotInitialized));
    return *_connection;
}

QString DatabaseService::databaseFolder() {
    if (QFile::exists(QDir::current().filePath(QLatin1String(kDevelopmentTreeMarker))))
        return QDir::current().filePath(QStringLiteral("database"));
    return AppPaths::dataDir();
}

QString DatabaseService::resolveDatabasePath() {
    const QString supportDir = AppPaths::dataDir();
    const QString folder = databaseFolder();
    QDir().mkpath(folder);

    const QString databasePath = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    const QString legacyPath = QDir(supportDir).filePath(QLatin1String(kLegacyFileName));
    if (!QFile::exists(databasePath) && QFile::exists(legacyPath)) {
        if (moveDatabaseFile(legacyPath, databasePath))
            qCInfo(lcDatabase).noquote() << "[DatabaseService] Moved" << legacyPath << "to" << databasePath;
        else
            qCWarning(lcDatabase).noquote()
                << "[DatabaseService] Could not move" << legacyPath << "to" << databasePath;
    }
    return databasePath;
}

QCoro::Task<SqliteConnection*> DatabaseService::init() {
    if (isOpen())
        co_return _connection.get();
    if (_path.isEmpty())
        _path = resolveDatabasePath();
    auto failure = std::make_shared<std::exception_ptr>();
    QFuture<void> done = QtConcurrent::run(&_thread, [this, failure] {
        try {
            openOnDatabaseThread();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    co_await done;
    if (*failure)
        std::rethrow_exception(*failure);
    co_return _connection.get();
}

void DatabaseService::openOnDatabaseThread() {
    if (_connection)
        return; // an earlier init() call opened it while this one waited

    auto open = [this] {
        auto connection = std::make_unique<SqliteConnection>(_path);
        connection->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Room for a large library's pages (SQLite's default keeps 2 MiB): long
        // lists then read from memory instead of re-reading the file.
        connection->exec(QStringLiteral("PRAGMA cache_size = -16384"));
        checkReadable(*connection);
        return connection;
    };

    refuseUnusablePath(_path);
    std::unique_ptr<SqliteConnection> connection;
    // Keeps a file that holds no usable library for the user (never deleting one,
    // never changing its bytes) and starts anew.
    const auto startAnew = [&](const QString& why, const std::exception& error) {
        const QString aside =
            _path + QStringLiteral(".corrupt-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        connection.reset();
        if (!moveDatabaseFile(_path, aside))
            throw DatabaseUnavailable(
                QCoreApplication::translate("DatabaseService", "%1 (%2), and it cannot be moved aside.")
                    .arg(why, QString::fromUtf8(error.what())),
                _path);
        qCWarning(lcDatabase).noquote() << "[DatabaseService]" << why << "(" << error.what()
                                        << "); it was moved to" << aside << "and a new library was started.";
        connection = open();
    };
    try {
        connection = open();
    } catch (const SqlError& e) {
        if (!e.isCorruption())
            throw;
        startAnew(QCoreApplication::translate("DatabaseService", "The database file is damaged"), e);
    }

    int version = connection->userVersion();
    if (version == 0 && !tableColumns(*connection).isEmpty())
        startAnew(
            QCoreApplication::translate("DatabaseService", "The database file belongs to another program"),
            std::runtime_error("tables without a schema version"));
    else if (version == DatabaseSchema::kVersion && !hasCurrentSchema(*connection))
        startAnew(QCoreApplication::translate("DatabaseService",
                                              "The database file does not match its schema version"),
                  std::runtime_error("missing tables or columns"));
    version = connection->userVersion();
    if (version > DatabaseSchema::kVersion) {
        qCWarning(lcDatabase).noquote() << "[DatabaseService] The database has schema version" << version
                                        << "from a newer release; opening it without changing the schema.";
    } else if (version < DatabaseSchema::kVersion) {
        const auto migrate = [&] {
            const int from = connection->userVersion();
            connection->transaction([&] {
                if (from == 0)
                    DatabaseSchema::create(*connection);
                else
                    DatabaseSchema::upgrade(*connection, from, DatabaseSchema::kVersion);
                connection->setUserVersion(DatabaseSchema::kVersion);
            });
            _startedNew = _startedNew || from == 0;
        };
        try {
            migrate();
        } catch (const SqlError& e) {
            // The transaction left the file as it was; its tables do not fit its version.
            if (!isSchemaMismatch(e))
                throw;
            startAnew(QCoreApplication::translate("DatabaseService",
                                                  "The database file does not match its schema version"),
                      e);
            migrate();
        }
    }
    _connection = std::move(connection);
    _open = true;
}
