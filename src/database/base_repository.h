#pragma once

#include "database/database_service.h"

#include <QCoroTask>
#include <utility>

// Common base of the repositories: the only code that issues SQL against the
// library tables. A repository holds nothing but the database service, so any
// number may be created and dropped at once: every operation returns a task whose
// statements run as ONE job on the database thread (several statements inside a
// transaction), so an operation is atomic and needs the repository object only
// while it is being called. Before DatabaseService::init() every operation fails
// with the service's guard error.
//
// Each operation also exists as a static function over a SqliteConnection, for
// code that is already inside a database job and composes several operations
// into one (the library store).
class BaseRepository {
public:
    explicit BaseRepository(DatabaseService& database = DatabaseService::instance())
        : m_database(database) {}

    DatabaseService& _db() const { return m_database; }

protected:
    // Posts one job to the database thread.
    template <typename F> auto run(F job) const { return m_database.run(std::move(job)); }

private:
    DatabaseService& m_database;
};
