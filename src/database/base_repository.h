#pragma once

#include "database/database_service.h"

#include <QCoroTask>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Common base of the repositories: the only code that issues SQL against the
// library tables. A repository holds nothing but where its SQL runs, so any
// number may be created and dropped at once.
//
// Made over the database service, every operation returns a task whose statements
// run as ONE job on the database thread (several statements inside a
// transaction), so an operation is atomic and needs the repository object only
// while it is being called. Before DatabaseService::init() every operation fails
// with the service's guard error.
//
// Made over the connection of a running job (code already on the database thread
// that composes several operations into one transaction), every operation runs at
// once on that connection and its task is complete when the call returns: take
// its value with completedResult().
class BaseRepository {
public:
    explicit BaseRepository(DatabaseService& database)
        : _database(&database) {}
    explicit BaseRepository(SqliteConnection& connection)
        : _connection(&connection) {}

protected:
    // Runs job(SqliteConnection&) as one job on the database thread, or at once on
    // the bound connection.
    template <typename F> auto run(F job) const -> QCoro::Task<std::invoke_result_t<F, SqliteConnection&>> {
        if (_connection)
            return runHere(std::move(job), *_connection);
        return _database->run(std::move(job));
    }

private:
    template <typename F>
    static auto runHere(F job, SqliteConnection& db)
        -> QCoro::Task<std::invoke_result_t<F, SqliteConnection&>> {
        co_return job(db);
    }

    DatabaseService* _database = nullptr;
    SqliteConnection* _connection = nullptr;
};

// The value of a task that has already completed, as every operation of a
// repository bound to a connection has; rethrows the task's error.
template <typename T> T completedResult(QCoro::Task<T>&& task) {
    if (!task.isReady())
        throw std::logic_error("completedResult() needs a task that has completed");
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    // Awaiting a completed task does not suspend: the reader runs to its end here.
    auto reader = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value.emplace(true);
            } else {
                value.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
    };
    reader();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}
