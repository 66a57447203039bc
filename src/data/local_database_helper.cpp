#include "local_database_helper.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "launcher.h"
#include "local_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <memory>

namespace {

const QString operationsTable = QStringLiteral("operations");
const QString logsTable = QStringLiteral("operation_logs");
const QString entriesTable = QStringLiteral("operation_log_entries");
constexpr qint64 sevenDaysMs = 604800LL * 1000;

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
    if (database && table != operationsTable && table != logsTable && table != entriesTable)
        throw AppError(QStringLiteral("Unbekannte Tabelle: ") + table);
    return database;
}

void alterOperations(QSqlDatabase &database, const char *addition)
{
    executeStatement(database, QStringLiteral("ALTER TABLE ") + operationsTable + QLatin1String(addition));
}

// Rows of a loader's query, each turned into a record; nothing when the database is absent or
// the query or a conversion fails, logged under absentTag or failureTag.
template<typename Record>
QCoro::Task<std::optional<QList<Record>>> loadRecords(QString statement, QVariantList arguments, QString absentTag,
                                                       QString failureTag)
{
    LocalDatabase *database = localDatabase();
    if (!database) {
        addLogMessage(absentTag, QStringLiteral("invalid database"));
        co_return std::nullopt;
    }
    std::optional<QList<Record>> records =
        co_await attempt(failureTag, database->template queryRecords<Record>(std::move(statement), std::move(arguments)));
    co_return records;
}

}  // namespace

QString localDatabaseFilePath()
{
    const QString directory =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/databases");
    return directory + QStringLiteral("/torvel_database.db");
}

QCoro::Task<void> initLocalDatabase()
{
    const QString filePath = localDatabaseFilePath();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    databaseSlot() = std::make_unique<LocalDatabase>(filePath, localDatabaseVersion, createTables, updateTables);
    // Closed while the application object still exists; after it, the database thread would
    // no longer receive the closing job.
    static const bool closesWithTheApplication = [] {
        qAddPostRoutine(resetLocalDatabase);
        return true;
    }();
    Q_UNUSED(closesWithTheApplication)
    co_return;
}

LocalDatabase *localDatabase()
{
    return databaseSlot().get();
}

void resetLocalDatabase()
{
    databaseSlot().reset();
}

QString createNewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QCoro::Task<std::optional<QList<LocalOperation>>> loadLocalOperations()
{
    const QString statement = QStringLiteral("SELECT * FROM operations WHERE deleted = 0 and begin > ? ORDER BY begin DESC");
    const QVariantList arguments{currentDateTime().toMSecsSinceEpoch() - sevenDaysMs};
    return loadRecords<LocalOperation>(statement, arguments, QStringLiteral("db 1"), QStringLiteral("operations 1"));
}

QCoro::Task<void> insertLocalOperation(LocalOperation operation)
{
    return insertIntoDatabase(operation.toMap(), operationsTable);
}

QCoro::Task<void> updateLocalOperation(LocalOperation operation)
{
    return updateInDatabase(operation.toMap(), operationsTable);
}

QCoro::Task<void> deleteLocalOperation(QString id)
{
    return deleteFromDatabase(std::move(id), operationsTable);
}

QCoro::Task<std::optional<QList<LocalOperationLog>>> loadLocalOperationLogs(QString operationId, bool includeDeleted)
{
    QString statement = QStringLiteral("SELECT * FROM operation_logs WHERE operation_id = ?");
    if (!includeDeleted)
        statement += QStringLiteral(" and deleted = 0");
    const QVariantList arguments{operationId};
    return loadRecords<LocalOperationLog>(statement, arguments, QStringLiteral("db 2"),
                                          QStringLiteral("local operation log 1"));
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
    log.deleted = true;
    return updateInDatabase(log.toMap(), logsTable);
}

QCoro::Task<std::optional<QList<LocalOperationLogEntry>>> loadLocalOperationLogEntries(QString logId)
{
    const QString statement = QStringLiteral("SELECT * FROM operation_log_entries WHERE log_id = ?");
    const QVariantList arguments{logId};
    return loadRecords<LocalOperationLogEntry>(statement, arguments, QStringLiteral("db 3"),
                                               QStringLiteral("local operation log entry 1"));
}

QCoro::Task<void> insertLocalOperationLogEntry(LocalOperationLogEntry entry)
{
    return insertIntoDatabase(entry.toMap(), entriesTable);
}

QCoro::Task<void> updateLocalOperationLogEntry(LocalOperationLogEntry entry)
{
    return updateInDatabase(entry.toMap(), entriesTable);
}

QCoro::Task<void> insertIntoDatabase(RowMap row, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    QStringList columns;
    QStringList placeholders;
    QVariantList arguments;
    for (const auto &[column, value] : row) {
        columns << column;
        placeholders << QStringLiteral("?");
        arguments << value;
    }
    const QString statement = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    co_await database->execute(statement, arguments);
}

QCoro::Task<void> updateInDatabase(RowMap row, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    QStringList assignments;
    QVariantList arguments;
    QVariant id;
    for (const auto &[column, value] : row) {
        assignments << column + QStringLiteral(" = ?");
        arguments << value;
        if (column == QLatin1String("id"))
            id = value;
    }
    arguments << id;
    const QString statement =
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(QStringLiteral(", ")));
    co_await database->execute(statement, arguments);
}

QCoro::Task<void> deleteFromDatabase(QString id, QString table)
{
    LocalDatabase *database = databaseFor(table);
    if (!database)
        co_return;
    const QString statement = QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table);
    const QVariantList arguments{id};
    co_await database->execute(statement, arguments);
}

void createTables(QSqlDatabase &database)
{
    createV1Tables(database);
    updateToV4(database);
    updateToV5(database);
    updateToV6(database);
    updateToV7(database);
}

void updateTables(QSqlDatabase &database, int oldVersion)
{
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
    executeStatement(database, QStringLiteral("CREATE TABLE ") + operationsTable +
                                   QStringLiteral("(id VARCHAR PRIMARY KEY, online_id VARCHAR DEFAULT NULL, "
                                                  "is_local INTEGER NOT NULL DEFAULT 0, begin INTEGER, year INTEGER, "
                                                  "number INTEGER, comment TEXT, report TEXT, subcase VARCHAR, "
                                                  "street VARCHAR, streetnumber VARCHAR, city VARCHAR, zip VARCHAR, "
                                                  "deleted INTEGER NOT NULL DEFAULT 0);"));
    executeStatement(database, QStringLiteral("CREATE TABLE ") + logsTable +
                                   QStringLiteral("(id VARCHAR PRIMARY KEY, operation_id STRING, created INTEGER, "
                                                  "updated INTEGER, headline VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);"));
    executeStatement(database, QStringLiteral("CREATE TABLE ") + entriesTable +
                                   QStringLiteral("(id VARCHAR PRIMARY KEY, operation_id STRING, log_id INTEGER, "
                                                  "title VARCHAR, content TEXT);"));
}

void updateToV4(QSqlDatabase &database)
{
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
    executeStatement(database, QStringLiteral("DROP TABLE IF EXISTS operation_pictures;"));
}
