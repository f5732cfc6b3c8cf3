#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// One row as the database layer passes it: column name → integer (qint64), real
// (double), text (QString), blob (QByteArray) or null (an invalid QVariant).
using SqlRow = QVariantMap;

class SqlError : public std::runtime_error {
public:
    SqlError(int code, const QString& message);
    int code() const { return _code; }
    // True when the file is not a database or its pages are damaged.
    bool isCorruption() const;

private:
    int _code;
};

enum class SqlConflict { None, Replace, Ignore };

// One result row read in place: only the columns asked for are converted, and no
// map is built. Valid only inside the SqliteConnection::forEachRow callback.
class SqlRowView {
public:
    // The named column's value, typed as in SqlRow; an invalid QVariant when the
    // row has no such column.
    QVariant value(QLatin1String column) const;

private:
    friend class SqliteConnection;
    SqlRowView(sqlite3_stmt* stmt, const QList<QByteArray>& names)
        : _stmt(stmt)
        , _names(names) {}

    sqlite3_stmt* _stmt;
    const QList<QByteArray>& _names; // UTF-8 column names, by index
};

// RAII owner of one sqlite3 connection. Values are always bound, never spliced
// into SQL text; identifiers (table and column names) come from the program.
// Not thread-safe by itself: DatabaseService serialises all use on its thread.
//
// Statements with bound arguments are prepared once per connection, kept by their
// SQL text, and reset for their next use; a statement still running when the same
// text comes again (a query inside another's row callback) gets a one-off copy.
class SqliteConnection {
public:
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const QString& path() const { return _path; }

    // Runs one or more statements without parameters.
    void exec(const QString& sql);
    // Runs one statement with bound arguments; returns the number of changed rows.
    int execute(const QString& sql, const QVariantList& args = {});
    QList<SqlRow> select(const QString& sql, const QVariantList& args = {});
    std::optional<SqlRow> selectOne(const QString& sql, const QVariantList& args = {});
    // Runs a query and hands each result row to `onRow` as it is read; for large
    // results, where building a SqlRow per row would dominate.
    void forEachRow(const QString& sql, const QVariantList& args,
                    const std::function<void(const SqlRowView&)>& onRow);

    qint64 insert(const QString& table, const SqlRow& values, SqlConflict conflict = SqlConflict::None);
    int update(const QString& table, const SqlRow& values, const QString& where,
               const QVariantList& whereArgs);

    qint64 lastInsertRowId() const;
    int userVersion();
    void setUserVersion(int version);

    // Runs `body` as one unit (BEGIN IMMEDIATE … COMMIT, or a savepoint when a
    // transaction is already open); any exception rolls the unit back and is rethrown,
    // so the body either fully applies or changes nothing.
    template <typename F> decltype(auto) transaction(F&& body) {
        const bool outermost = begin();
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                commit(outermost);
            } else {
                auto result = body();
                commit(outermost);
                return result;
            }
        } catch (...) {
            rollbackQuietly(outermost);
            throw;
        }
    }

    sqlite3* handle() const { return _db; }

private:
    class Statement;
    // A kept statement; `busy` while a Statement uses it.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };
    // Distinct statements kept at most; later texts are prepared for one use.
    static constexpr qsizetype kMaxPrepared = 256;

    Statement prepare(const QString& sql, const QVariantList& args);
    sqlite3_stmt* compile(const QString& sql, unsigned flags);
    [[noreturn]] void fail(int code, const QString& context) const;
    bool begin();
    void commit(bool outermost);
    void rollbackQuietly(bool outermost) noexcept;

    QString _path;
    sqlite3* _db = nullptr;
    // Node-based, so a Statement's entry stays put while others are added.
    std::unordered_map<QString, Prepared> _prepared;
};
