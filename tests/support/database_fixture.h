#pragma once

#include "database/database_service.h"

#include "support/await_task.h"
#include <QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A test with its own open library database in a temporary folder.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        database = std::make_unique<DatabaseService>(_dir.filePath(QStringLiteral("corvanel.db")));
        awaitTask(database->init());
    }

    // Runs a statement on the database thread and waits for it.
    template <typename F> auto onDb(F job) { return awaitTask(database->run(std::move(job))); }

    QString dir() const { return _dir.path(); }

    std::unique_ptr<DatabaseService> database;

private:
    QTemporaryDir _dir;
};
