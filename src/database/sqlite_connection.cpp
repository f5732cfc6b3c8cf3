/*
 * Runs SQL on one SQLite connection and turns results into Qt values and failures into SqlError.
 * Calls with arguments go through prepare(), which finds or compiles a statement, binds the
 * arguments and returns a Statement guard; the caller steps it, and its destructor ends that use.
 * insert() and update() only build text and arguments for execute(). Kept statements share the
 * _prepared map and its busy flags, and are finalized before the connection closes. exec() and
 * rollbackQuietly() bypass that map.
 */
#include "database/sqlite_connection.h"

#include <QStringList>
#include <sqlite3.h>
#include <utility>

SqlError::SqlError(int code, const QString& message)
    : std::runtime_error(message.toStdString())
    , _code(code) {}

bool SqlError::isCorruption() const {
    // Extended codes hold the primary code in their low byte, so the mask catches subtypes too:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = _code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

namespace {

// A column of the current row as a SqlRow value.
QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return QVariant::fromValue<double>(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change its length. Passing the count keeps embedded zero characters.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QByteArray(data, sqlite3_column_bytes(stmt, i));
    }
    default:
        return QVariant();
    }
}

} // namespace

// Searches by exact, case-sensitive name; the first of several equal names wins. The value comes
// from the row the statement stands on now, so it changes with each step.
QVariant SqlRowView::value(QLatin1String column) const {
    for (qsizetype i = 0; i < _names.size(); ++i) {
        if (_names.at(i) == QByteArrayView(column.data(), column.size()))
            return columnValue(_stmt, int(i));
    }
    return QVariant();
}

// Guards one use of a prepared statement, from binding to the last row read. It refers to the
// connection and perhaps to an entry of its map, so it must end before the connection does.
class SqliteConnection::Statement {
public:
    // A kept statement (`kept` set), reset for its next use when done, or a one-off
    // statement, finalized when done.
    Statement(const SqliteConnection& owner, sqlite3_stmt* stmt, Prepared* kept)
        : _owner(owner)
        , _stmt(stmt)
        , _kept(kept) {}
    // The moved-from guard is left with a null statement, which makes its destructor return early;
    // otherwise the statement would be finalized twice or its entry freed while still in use.
    Statement(Statement&& other) noexcept
        : _owner(other._owner)
        , _stmt(std::exchange(other._stmt, nullptr))
        , _kept(other._kept) {}
    ~Statement() {
        if (!_stmt)
            return;
        if (!_kept) {
            sqlite3_finalize(_stmt);
            return;
        }
        // The reset also ends a run whose rows were not all read, as after selectOne(). Clearing
        // the bindings drops the copies of bound texts and blobs, and only then may the entry be
        // taken again.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        _kept->busy = false;
    }

    // Steps once; true when a row is available.
    bool step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // fail() throws, so no return follows; unwinding destroys the guard, which resets or
        // finalizes the statement.
        _owner.fail(rc, QString::fromUtf8(sqlite3_sql(_stmt)));
    }

    // Copies the whole current row, so the result stays usable after the next step. Of columns
    // with equal names, the last one is kept.
    SqlRow row() const {
        SqlRow row;
        const int n = sqlite3_column_count(_stmt);
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(_stmt, i));
            row.insert(name, columnValue(_stmt, i));
        }
        return row;
    }

    sqlite3_stmt* handle() const { return _stmt; }

private:
    const SqliteConnection& _owner;
    sqlite3_stmt* _stmt;
    Prepared* _kept;
};

SqliteConnection::SqliteConnection(const QString& path)
    : _path(path) {
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's lock on the connection, so callers must not use it
    // from two threads at once.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // Both happen here, message first, because a throwing constructor never reaches the
        // destructor.
        const QString message = _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QString();
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw SqlError(rc, QStringLiteral("cannot open %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to 5000 ms for another connection's lock before a call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(_db, 5000);
}

SqliteConnection::~SqliteConnection() {
    for (const auto& [sql, prepared] : _prepared)
        sqlite3_finalize(prepared.stmt);
    sqlite3_close_v2(_db);
}

// Reads the connection's latest error text, so it must be called before another SQLite call
// replaces that text.
void SqliteConnection::fail(int code, const QString& context) const {
    throw SqlError(code, QStringLiteral("%1 (code %2) in: %3")
                             .arg(QString::fromUtf8(sqlite3_errmsg(_db)))
                             .arg(code)
                             .arg(context));
}

sqlite3_stmt* SqliteConnection::compile(const QString& sql, unsigned flags) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Compiles only the first statement in the text, as no tail pointer is taken; several
    // statements at once need exec().
    const int rc = sqlite3_prepare_v3(_db, utf8.constData(), int(utf8.size()), flags, &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    return stmt;
}

// Returns a statement bound and ready for its first step. When anything here throws after the
// guard exists, the guard gives the statement back.
SqliteConnection::Statement SqliteConnection::prepare(const QString& sql, const QVariantList& args) {
    auto kept = _prepared.find(sql);
    // compile() runs before the entry is added, so text that fails to compile leaves nothing in
    // the map. Once the map is full nothing is evicted: known texts stay fast and new ones are
    // compiled per use.
    if (kept == _prepared.end() && qsizetype(_prepared.size()) < kMaxPrepared)
        kept = _prepared.emplace(sql, Prepared{compile(sql, SQLITE_PREPARE_PERSISTENT)}).first;
    const bool reuse = kept != _prepared.end() && !kept->second.busy;
    Prepared* entry = reuse ? &kept->second : nullptr;
    Statement statement(*this, reuse ? entry->stmt : compile(sql, 0), entry);
    if (entry)
        entry->busy = true;
    sqlite3_stmt* stmt = statement.handle();
    // SQLite treats an unbound parameter as NULL, so too few arguments would run with wrong values
    // instead of failing.
    if (sqlite3_bind_parameter_count(stmt) != args.size())
        throw SqlError(SQLITE_RANGE, QStringLiteral("%1 arguments given for: %2").arg(args.size()).arg(sql));
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& v = args.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int index = i + 1;
        int brc = SQLITE_OK;
        if (v.isNull()) {
            brc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                brc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                brc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone
                // before the first step.
                const QByteArray bytes = v.toByteArray();
                brc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                          SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                const QByteArray text = v.toString().toUtf8();
                brc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                          SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            default:
                throw SqlError(SQLITE_MISMATCH, QStringLiteral("cannot bind a value of type %1 in: %2")
                                                    .arg(QString::fromLatin1(v.typeName()), sql));
            }
        }
        if (brc != SQLITE_OK)
            fail(brc, sql);
    }
    return statement;
}

void SqliteConnection::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is SQLite's own allocation: copied first, then freed before the throw.
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw SqlError(rc, QStringLiteral("%1 (code %2) in: %3").arg(message).arg(rc).arg(sql));
    }
}

int SqliteConnection::execute(const QString& sql, const QVariantList& args) {
    Statement statement = prepare(sql, args);
    // Steps to the end even if the statement returns rows, since it is complete only then.
    while (statement.step()) {
    }
    return sqlite3_changes(_db);
}

QList<SqlRow> SqliteConnection::select(const QString& sql, const QVariantList& args) {
    Statement statement = prepare(sql, args);
    QList<SqlRow> rows;
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

void SqliteConnection::forEachRow(const QString& sql, const QVariantList& args,
                                  const std::function<void(const SqlRowView&)>& onRow) {
    Statement statement = prepare(sql, args);
    QList<QByteArray> names;
    const int n = sqlite3_column_count(statement.handle());
    for (int i = 0; i < n; ++i)
        names.append(QByteArray(sqlite3_column_name(statement.handle(), i)));
    // The view holds a reference to `names` and shows whichever row the loop has reached. The
    // guard stays busy during the callback.
    const SqlRowView row(statement.handle(), names);
    while (statement.step())
        onRow(row);
}

std::optional<SqlRow> SqliteConnection::selectOne(const QString& sql, const QVariantList& args) {
    Statement statement = prepare(sql, args);
    if (!statement.step())
        return std::nullopt;
    return statement.row();
}

namespace {
QString conflictWords(SqlConflict conflict) {
    switch (conflict) {
    case SqlConflict::Replace:
        return QStringLiteral("INSERT OR REPLACE INTO ");
    case SqlConflict::Ignore:
        return QStringLiteral("INSERT OR IGNORE INTO ");
    case SqlConflict::None:
        break;
    }
    return QStringLiteral("INSERT INTO ");
}
} // namespace

qint64 SqliteConnection::insert(const QString& table, const SqlRow& values, SqlConflict conflict) {
    QStringList columns;
    QStringList marks;
    QVariantList args;
    // The map iterates in key order, so the same set of columns yields the same SQL text and finds
    // the same kept statement, in whatever order the caller filled it.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        args << it.value();
    }
    // SQLite has no empty column list, hence DEFAULT VALUES. Columns a and b give "INSERT INTO t
    // (a, b) VALUES (?, ?)".
    const QString sql = columns.isEmpty()
                            ? conflictWords(conflict) + table + QStringLiteral(" DEFAULT VALUES")
                            : conflictWords(conflict) + table + QStringLiteral(" (") + columns.join(u", ") +
                                  QStringLiteral(") VALUES (") + marks.join(u", ") + QStringLiteral(")");
    execute(sql, args);
    return lastInsertRowId();
}

int SqliteConnection::update(const QString& table, const SqlRow& values, const QString& where,
                             const QVariantList& whereArgs) {
    if (values.isEmpty())
        return 0;
    QStringList sets;
    QVariantList args;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        args << it.value();
    }
    // Arguments follow the order of the marks, SET before WHERE: a = 1, b = 2 with "id = ?" and 7
    // binds 1, 2, 7. `where` must not be empty.
    args << whereArgs;
    return execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u", ") +
                       QStringLiteral(" WHERE ") + where,
                   args);
}

qint64 SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(_db);
}

int SqliteConnection::userVersion() {
    const auto row = selectOne(QStringLiteral("PRAGMA user_version"));
    return row ? row->value(QStringLiteral("user_version")).toInt() : 0;
}

void SqliteConnection::setUserVersion(int version) {
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool SqliteConnection::begin() {
    // Autocommit is off exactly while a transaction is open. BEGIN IMMEDIATE takes the write lock
    // now, so waiting for it happens before the body runs. Savepoints may share a name, as SQLite
    // picks the innermost.
    const bool outermost = sqlite3_get_autocommit(_db) != 0;
    execute(outermost ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT nested"));
    return outermost;
}

void SqliteConnection::commit(bool outermost) {
    execute(outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE nested"));
}

void SqliteConnection::rollbackQuietly(bool outermost) noexcept {
    if (outermost) {
        // Some errors make SQLite roll back by itself; autocommit is then on again and nothing is
        // left to undo. Results are ignored so that the exception being handled stays the one
        // reported.
        if (!sqlite3_get_autocommit(_db))
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE removes it.
        sqlite3_exec(_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
    }
}
