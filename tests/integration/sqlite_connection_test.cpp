/*
 * Checks how a SQLite connection keeps and reuses prepared statements, by counting them through
 * the raw handle and by running the same query text again in awkward situations. The fixture gives
 * each test a fresh database file with rows a, b and c, whose ids 1 to 3 the tests rely on. Reuse
 * is tried after finished lookups, after a query left at its first row, from inside the query's
 * own row callback, and after failed steps.
 */
#include "database/sqlite_connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<SqliteConnection>(dir.filePath(QStringLiteral("t.db")));
        db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE)"));
        for (const char* name : {"a", "b", "c"})
            db->execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QString::fromLatin1(name)});
    }

    // Statements the connection holds prepared.
    int preparedCount() const {
        int count = 0;
        // Passing null asks SQLite for the connection's first statement. Finalized statements are
        // no longer listed, so the count shows what is really kept.
        for (sqlite3_stmt* s = sqlite3_next_stmt(db->handle(), nullptr); s;
             s = sqlite3_next_stmt(db->handle(), s))
            ++count;
        return count;
    }

    QString nameOf(qint64 id) {
        const auto row = db->selectOne(QStringLiteral("SELECT name FROM t WHERE id = ?"), {id});
        return row ? row->value(QStringLiteral("name")).toString() : QString();
    }

    // Declared before db, so the connection object is destroyed before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<SqliteConnection> db;
};

} // namespace

TEST_F(SqliteConnectionTest, AStatementIsPreparedOnceAndReboundForEachUse) {
    // The fixture's own CREATE and INSERT may already have left statements behind, so the
    // difference is checked and not the total.
    const int before = preparedCount();
    EXPECT_EQ(nameOf(1), "a");
    EXPECT_EQ(nameOf(3), "c");
    EXPECT_EQ(nameOf(9), QString());
    EXPECT_EQ(nameOf(2), "b");
    EXPECT_EQ(preparedCount(), before + 1);

    // A query left after its first row starts from the top next time.
    const QString all = QStringLiteral("SELECT name FROM t ORDER BY id");
    EXPECT_EQ(db->selectOne(all)->value(QStringLiteral("name")), "a");
    EXPECT_EQ(db->select(all).size(), 3);
}

TEST_F(SqliteConnectionTest, TheSameTextInsideItsOwnRowCallbackRunsOnItsOwnCopy) {
    const QString byId = QStringLiteral("SELECT id, name FROM t WHERE id >= ? ORDER BY id");
    QStringList pairs;
    db->forEachRow(byId, {qint64(2)}, [&](const SqlRowView& outer) {
        const QString name = outer.value(QLatin1String("name")).toString();
        db->forEachRow(byId, {qint64(3)}, [&](const SqlRowView& inner) {
            pairs << name + inner.value(QLatin1String("name")).toString();
        });
    });
    // The outer query visits b and c, the inner one only c, giving bc and cc. Rebinding one shared
    // statement would disturb the outer loop.
    EXPECT_EQ(pairs, QStringList({"bc", "cc"}));
    EXPECT_EQ(db->select(byId, {qint64(1)}).size(), 3); // the kept statement is free again
}

TEST_F(SqliteConnectionTest, AFailedStepLeavesTheStatementReusable) {
    const QString insert = QStringLiteral("INSERT INTO t (name) VALUES (?)");
    EXPECT_THROW(db->execute(insert, {QStringLiteral("a")}), SqlError); // UNIQUE
    EXPECT_THROW(db->execute(insert, {}), SqlError);                    // too few arguments
    EXPECT_EQ(db->execute(insert, {QStringLiteral("d")}), 1);
    EXPECT_EQ(nameOf(db->lastInsertRowId()), "d");
}
