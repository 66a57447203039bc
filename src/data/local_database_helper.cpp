/*
 * Keeps operations, their logs and the log entries in the local database. Writers turn a record
 * into a RowMap, build one statement from its columns and await it; loaders build a SELECT and
 * have each row turned into a record. Both reach the database through one process-wide slot, which
 * initLocalDatabase() fills and resetLocalDatabase() empties; while it is empty, writes do nothing
 * and loaders give nullopt. A failed write throws to the caller, whereas a failed load is logged
 * and gives nullopt. The schema functions at the end run on the database thread while the file is
 * being opened.
 */
#include "local_database_helper.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"
#include "local_database.h"
#include "sync_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <memory>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString operationsTable = u"operations"_s;
const QString logsTable = u"operation_logs"_s;
const QString entriesTable = u"operation_log_entries"_s;
// 604800 seconds are 7 * 24 * 3600, so the span is 604,800,000 ms.
constexpr qint64 sevenDaysMs = 604800LL * 1000;

// The notes' tables declare "operation_id" (and the entries "log_id") with NUMERIC and INTEGER
// affinity, so SQLite would keep an identifier of digits ("0815") as the number 815. They are
// written as the bytes of their text (kept as they are in any column) and read back as text.
const QString logColumns = u"id, CAST(operation_id AS TEXT) AS operation_id, created, updated, headline, deleted"_s;
// The alias gives the cast column its plain name back; the record is read by column name and would
// not find it under the name of the expression.
const QString entryColumns = u"id, CAST(operation_id AS TEXT) AS operation_id, CAST(log_id AS TEXT) AS log_id, title, content"_s;

// Has to name the same columns that the two SELECT lists above cast back to text.
bool keptAsBytes(const QString &table, const QString &column)
{
    return (table == logsTable && column == QLatin1String("operation_id"))
           || (table == entriesTable && (column == QLatin1String("operation_id") || column == QLatin1String("log_id")));
}

QVariant boundValue(const QString &table, const QString &column, const QVariant &value)
{
    // "0815" is bound as the four bytes 30 38 31 35 and CAST gives "0815" back. Values that are no
    // text, such as an invalid QVariant for NULL, pass unchanged.
    if (keptAsBytes(table, column) && value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return value;
}

// Returns a reference to the owner itself, so that opening and resetting can exchange the database
// in it.
std::unique_ptr<LocalDatabase> &databaseSlot()
{
    static std::unique_ptr<LocalDatabase> database;
    return database;
}

// The database a write into table goes to, nullptr when it is absent (the write does nothing).
// Table names are built into statements; only this database's own tables are accepted.
LocalDatabase *databaseFor(const QString &table)
{
    LocalDatabase *database = localDatabase();
    // The name is checked only when a database is there; without one, an unknown table is ignored
    // like any other write.
    if (database && table != operationsTable && table != logsTable && table != entriesTable)
        throw AppError(u"Unbekannte Tabelle: "_s + table);
    return database;
}

enum class Present { replace, update };

// Writes the row whether or not one with its id is there: replaced (a new row, read after the
// others), or updated in place (it keeps its place among the rows read back).
LocalDatabase::Statement insertStatement(const RowMap &row, const QString &table, Present present = Present::replace)
{
    QStringList columns;
    QStringList placeholders;
    QStringList assignments;
    QVariantList arguments;
    // The lists grow together, so the n-th placeholder belongs to the n-th column and argument. A
    // row of id and title gives "id, title", "?, ?" and "id = excluded.id, title =
    // excluded.title", where excluded is the row that could not be inserted.
    for (const auto &[column, value] : row) {
        columns << column;
        placeholders << u"?"_s;
        assignments << column + u" = excluded."_s + column;
        arguments << boundValue(table, column, value);
    }
    // REPLACE deletes the old row first, so columns that the row does not name fall back to their
    // defaults.
    if (present == Present::replace)
        return {u"INSERT OR REPLACE INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s), placeholders.join(u", "_s)),
                arguments};
    // Columns that the row does not name keep their stored values here. The conflict target works
    // because id is the primary key of each table.
    return {u"INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(id) DO UPDATE SET %4"_s.arg(
                table, columns.join(u", "_s), placeholders.join(u", "_s), assignments.join(u", "_s)),
            arguments};
}

void alterOperations(QSqlDatabase &database, const char *addition)
{
    // The addition must begin with a blank, since it follows the table name directly: "ALTER TABLE
    // operations ADD end_time INTEGER".
    executeStatement(database, u"ALTER TABLE "_s + operationsTable + QLatin1String(addition));
}

// Rows of a loader's query, each turned into a record; nothing when the database is absent or
// the query or a conversion fails, logged under absentTag or failureTag.
template<typename Record>
QCoro::Task<std::optional<QList<Record>>> loadRecords(QString statement, QVariantList arguments, QString absentTag,
                                                      QString failureTag)
{
    LocalDatabase *database = localDatabase();
    if (!database) {
        addLogMessage(absentTag, u"invalid database"_s);
        co_return std::nullopt;
    }
    // attempt() logs a failure and turns it into nullopt. A query that finds no rows still gives
    // an empty list, so callers can tell the two apart.
    std::optional<QList<Record>> records =
        co_await attempt(failureTag, database->template queryRecords<Record>(std::move(statement), std::move(arguments)));
    co_return records;
}

}  // namespace

QString localDatabaseFilePath()
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/databases"_s;
    return directory + u"/torvel_database.db"_s;
}

QCoro::Task<void> initLocalDatabase()
{
    const QString filePath = localDatabaseFilePath();
    // SQLite creates a missing file but not the folders above it.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // The constructor only queues the opening, so this task ends before the file is open. A file
    // that cannot be opened shows up later, as the failure of each statement.
    databaseSlot() = std::make_unique<LocalDatabase>(filePath, localDatabaseVersion, createTables, updateTables, createSyncTables);
    // Closed while the application object still exists; after it, the database thread would
    // no longer receive the closing job.
    static const bool closesWithTheApplication = [] {
        // The initializer of a static local runs once, so repeated calls of initLocalDatabase()
        // register a single routine.
        qAddPostRoutine(resetLocalDatabase);
        return true;
    }();
    Q_UNUSED(closesWithTheApplication)
    co_return;
}

LocalDatabase *localDatabase()
{
    // The slot keeps ownership; the pointer is invalid after resetLocalDatabase() or another
    // initLocalDatabase().
    return databaseSlot().get();
}

void resetLocalDatabase()
{
    // Blocks until the queued statements have finished, because the destructor waits for its
    // thread.
    databaseSlot().reset();
}

QString createNewId()
{
    // Keeps the dashes, giving 36 characters, unlike the 32 digits of json_write::newRecordId().
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QCoro::Task<std::optional<QList<LocalOperation>>> loadLocalOperations()
{
    // An operation whose begin is NULL is left out, since a comparison with NULL is not true; one
    // that begins in the future is included.
    const QString statement = u"SELECT * FROM operations WHERE deleted = 0 and begin > ? ORDER BY begin DESC"_s;
    const QVariantList arguments{currentDateTime().toMSecsSinceEpoch() - sevenDaysMs};
    return loadRecords<LocalOperation>(statement, arguments, u"db 1"_s, u"operations 1"_s);
}

QCoro::Task<void> insertLocalOperation(LocalOperation operation)
{
    // An operation already stored under this id is replaced.
    return insertIntoDatabase(operation.toMap(), operationsTable);
}

QCoro::Task<void> updateLocalOperation(LocalOperation operation)
{
    return updateInDatabase(operation.toMap(), operationsTable);
}

QCoro::Task<void> deleteLocalOperation(QString id)
{
    // Removes the row itself. The tables declare no foreign keys, so logs and entries of the
    // operation stay.
    return deleteFromDatabase(std::move(id), operationsTable);
}

QCoro::Task<std::optional<QList<LocalOperationLog>>> loadLocalOperationLogs(QString operationId, bool includeDeleted)
{
    // The operation_id is stored as bytes, and SQLite never treats a BLOB as equal to a text. The
    // cast makes them comparable, and also matches a value that is stored as a number.
    QString statement = u"SELECT "_s + logColumns + u" FROM operation_logs WHERE CAST(operation_id AS TEXT) = ?"_s;
    if (!includeDeleted)
        statement += u" and deleted = 0"_s;
    const QVariantList arguments{operationId};
    return loadRecords<LocalOperationLog>(statement, arguments, u"db 2"_s, u"local operation log 1"_s);
}

QCoro::Task<void> insertLocalOperationLog(LocalOperationLog log)
{
    return insertIntoDatabase(log.toMap(), logsTable);
}

QCoro::Task<void> updateLocalOperationLog(LocalOperationLog log)
{
    return updateInDatabase(log.toMap(), logsTable);
}

QCoro::Task<void> deleteLocalOperationLog(QString id)
{
    return deleteFromDatabase(std::move(id), logsTable);
}

QCoro::Task<void> markLocalOperationLogDeleted(LocalOperationLog log)
{
    // Changes only this function's copy. The update then writes all columns of the log, not just
    // the flag, and the row stays available to loads with includeDeleted.
    log.deleted = true;
    return updateInDatabase(log.toMap(), logsTable);
}

QCoro::Task<std::optional<QList<LocalOperationLogEntry>>> loadLocalOperationLogEntries(QString logId)
{
    // There is no filter on deleted because the entries table has no such column.
    const QString statement = u"SELECT "_s + entryColumns + u" FROM operation_log_entries WHERE CAST(log_id AS TEXT) = ?"_s;
    const QVariantList arguments{logId};
    return loadRecords<LocalOperationLogEntry>(statement, arguments, u"db 3"_s, u"local operation log entry 1"_s);
}

QCoro::Task<void> insertLocalOperationLogEntry(LocalOperationLogEntry entry)
{
    return insertIntoDatabase(entry.toMap(), entriesTable);
}

QCoro::Task<void> updateLocalOperationLogEntry(LocalOperationLogEntry entry)
{
    return updateInDatabase(entry.toMap(), entriesTable);
}

QCoro::Task<void> writeLocalOperationLog(LocalOperationLog log, QList<LocalOperationLogEntry> entries)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return;
    QList<LocalDatabase::Statement> statements;
    // Stored entries that are missing from the list are left alone. Updating in place keeps the
    // order in which the rows are read back, which a replace would change.
    for (const LocalOperationLogEntry &entry : std::as_const(entries))
        statements << insertStatement(entry.toMap(), entriesTable, Present::update);
    statements << insertStatement(log.toMap(), logsTable, Present::update);
    // Entries and log share one transaction, so a failure leaves neither the log nor any entry
    // half written.
    co_await database->executeAll(std::move(statements));
}

QCoro::Task<void> insertIntoDatabase(RowMap row, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    const LocalDatabase::Statement statement = insertStatement(row, table);
    co_await database->execute(statement.text, statement.arguments);
}

QCoro::Task<void> updateInDatabase(RowMap row, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    QStringList assignments;
    QVariantList arguments;
    QVariant id;
    // For id and title this builds "SET id = ?, title = ? WHERE id = ?" with the arguments id,
    // title, id.
    for (const auto &[column, value] : row) {
        assignments << column + u" = ?"_s;
        arguments << boundValue(table, column, value);
        if (column == QLatin1String("id"))
            id = value;
    }
    // Must come last, to match the placeholder in WHERE. A row without an id column binds NULL
    // here, which matches no row; an update that matches nothing still succeeds.
    arguments << id;
    const QString statement = u"UPDATE %1 SET %2 WHERE id = ?"_s.arg(table, assignments.join(u", "_s));
    co_await database->execute(statement, arguments);
}

QCoro::Task<void> deleteFromDatabase(QString id, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    const QString statement = u"DELETE FROM %1 WHERE id = ?"_s.arg(table);
    const QVariantList arguments{id};
    co_await database->execute(statement, arguments);
}

void createTables(QSqlDatabase &database)
{
    // A new file takes the same path as an old one: the first tables, then the added columns.
    // updateToV8() is not needed, as it only drops a table that createV1Tables() does not make. A
    // step that adds columns has to be called both here and in updateTables().
    createV1Tables(database);
    updateToV4(database);
    updateToV5(database);
    updateToV6(database);
    updateToV7(database);
}

void updateTables(QSqlDatabase &database, int oldVersion)
{
    // The checks are independent, so each missed step runs in ascending order: a file at version 5
    // gets the steps for 6, 7 and 8.
    if (oldVersion < 4)
        updateToV4(database);
    if (oldVersion < 5)
        updateToV5(database);
    if (oldVersion < 6)
        updateToV6(database);
    if (oldVersion < 7)
        updateToV7(database);
    if (oldVersion < 8)
        updateToV8(database);
}

void createV1Tables(QSqlDatabase &database)
{
    // Columns of later versions must not be added here, because createTables() runs the ALTER
    // steps afterwards and SQLite rejects a duplicate column.
    executeStatement(database, u"CREATE TABLE "_s + operationsTable
                                   + QStringLiteral("(id VARCHAR PRIMARY KEY, online_id VARCHAR DEFAULT NULL, "
                                                    "is_local INTEGER NOT NULL DEFAULT 0, begin INTEGER, year INTEGER, "
                                                    "number INTEGER, comment TEXT, report TEXT, subcase VARCHAR, "
                                                    "street VARCHAR, streetnumber VARCHAR, city VARCHAR, zip VARCHAR, "
                                                    "deleted INTEGER NOT NULL DEFAULT 0);"));
    executeStatement(database, u"CREATE TABLE "_s + logsTable
                                   + QStringLiteral("(id VARCHAR PRIMARY KEY, operation_id STRING, created INTEGER, "
                                                    "updated INTEGER, headline VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);"));
    executeStatement(database, u"CREATE TABLE "_s + entriesTable
                                   + QStringLiteral("(id VARCHAR PRIMARY KEY, operation_id STRING, log_id INTEGER, "
                                                    "title VARCHAR, content TEXT);"));
}

void updateToV4(QSqlDatabase &database)
{
    // SQLite adds one column per ALTER TABLE. Without a default, existing rows read NULL in it.
    alterOperations(database, " ADD leader_first_name VARCHAR");
    alterOperations(database, " ADD leader_last_name VARCHAR");
}

void updateToV5(QSqlDatabase &database)
{
    alterOperations(database, " ADD object_name VARCHAR");
    alterOperations(database, " ADD comment2 VARCHAR");
}

void updateToV6(QSqlDatabase &database)
{
    alterOperations(database, " ADD subcase_number VARCHAR");
}

void updateToV7(QSqlDatabase &database)
{
    alterOperations(database, " ADD end_time INTEGER");
}

void updateToV8(QSqlDatabase &database)
{
    // IF EXISTS lets the step pass for files that never had this table, such as those made by
    // createTables().
    executeStatement(database, u"DROP TABLE IF EXISTS operation_pictures;"_s);
}

}  // namespace torvel
