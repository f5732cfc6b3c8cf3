#pragma once

#include "database/sqlite_connection.h"
#include "support/user_facing_error.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

// The library file cannot be used and was left as it is (its path names a
// directory, a FIFO or a link loop, cannot be read, or holds no library and cannot
// be moved aside). The message is the reason, for the user.
class DatabaseUnavailable : public std::runtime_error {
public:
    DatabaseUnavailable(const QString& reason, QString path)
        : std::runtime_error(reason.toStdString())
        , _path(std::move(path)) {}
    const QString& path() const { return _path; }

private:
    QString _path;
};

// Owns the library's one SQLite connection. The connection lives on the service's
// own database thread: every use is a job posted there with run(), executed in
// call order, so no query ever blocks the interface thread.
class DatabaseService {
public:
    static constexpr const char* kNotInitialized =
        "DatabaseService.init() must be awaited before accessing the database.";
    static constexpr const char* kDatabaseFileName = "corvanel.db";
    static constexpr const char* kLegacyFileName = "belmaroon.db";
    // A file at the root of the development tree; running from there keeps the
    // database in "./database".
    static constexpr const char* kDevelopmentTreeMarker = ".corvanel-root";

    // The process-wide instance, created on first use.
    static DatabaseService& instance();

    // An instance over a given file (tests); an empty path resolves the usual one.
    explicit DatabaseService(QString path = {});
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // Opens the file once (moving a legacy file, creating or upgrading the
    // schema); later calls return the same connection.
    QCoro::Task<SqliteConnection*> init();

    bool isOpen() const { return _open.load(); }
    // True once init() has made a new, empty library: a first start, or a start
    // after a damaged file was moved aside. Nothing outside the file may then be
    // taken for unused because no row refers to it.
    bool startedNewLibrary() const { return _startedNew.load(); }
    // The open connection, or the guard error. Only for use inside run() jobs.
    SqliteConnection& db() const;
    // Path of the open file (after init()).
    QString path() const { return _path; }

    // Runs job(SqliteConnection&) on the database thread and resumes with its
    // result; an exception of the job is rethrown to the awaiting coroutine.
    template <typename F> auto run(F job) -> QCoro::Task<std::invoke_result_t<F, SqliteConnection&>>;

    // Finds the database file as the program does (the development-tree folder or
    // the application support folder) and performs the one-time legacy move.
    static QString resolveDatabasePath();
    // The folder that resolveDatabasePath() puts the file in; files that belong to
    // the library (downloaded subtitles) live beside it.
    static QString databaseFolder();

private:
    template <typename R> struct Outcome {
        std::optional<R> value;
        std::exception_ptr error;
    };

    void openOnDatabaseThread();

    QString _path;
    std::unique_ptr<SqliteConnection> _connection;
    std::atomic<bool> _open{false};
    std::atomic<bool> _startedNew{false};
    QThreadPool _thread;
};

template <typename F>
auto DatabaseService::run(F job) -> QCoro::Task<std::invoke_result_t<F, SqliteConnection&>> {
    using R = std::invoke_result_t<F, SqliteConnection&>;
    if (!isOpen())
        throw StateError(QString::fromLatin1(kNotInitialized));
    using Stored = std::conditional_t<std::is_void_v<R>, bool, R>;
    auto outcome = std::make_shared<Outcome<Stored>>();
    QFuture<void> done = QtConcurrent::run(&_thread, [this, outcome, job = std::move(job)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                job(*_connection);
                outcome->value.emplace(true);
            } else {
                outcome->value.emplace(job(*_connection));
            }
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*outcome->value);
}
