#pragma once

// Loaders, one rule for the whole data layer:
// - A server loader fails with the error of its request or conversion after adding it to the
//   diagnostic log under its tag. loadReportOperation has no tag of its own: it passes the
//   error on unlogged, and its callers log under theirs.
// - A local database loader never fails: it logs under its tag and completes with nothing
//   (std::nullopt), which always means "could not be read". The local writers pass their
//   failures on unlogged; without a database they do nothing.
// - Finding nothing is no failure: an empty list, or nothing for a single record
//   (std::optional of one record means "there is none").

// The local database of operations created on the device, local copies of server operations
// and notes ("torvel_database.db", schema version 8). It exists where platformIsMobile() is
// true; elsewhere (and before initLocalDatabase) the loaders log "invalid database" under their
// "db" tag. Statements are executed in the order they were issued.

#include "local_operation_log_entry_model.h"
#include "local_operation_log_model.h"
#include "local_operation_model.h"
#include "row_map.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QSqlDatabase;

namespace torvel {

class LocalDatabase;
inline constexpr int localDatabaseVersion = 8;

// Looks up the directory and starts opening the file; the open itself is not awaited.
QCoro::Task<void> initLocalDatabase();
// The open database, or nullptr when it is absent.
LocalDatabase *localDatabase();
// Closes the database after its queued statements and forgets it (tests, a new directory).
void resetLocalDatabase();
// The file: "torvel_database.db" in the application's database directory.
QString localDatabaseFilePath();

// A random version-4 UUID with dashes (36 characters).
QString createNewId();

// Local operations that began within the last seven days, newest first. Log tags "db 1",
// "operations 1".
QCoro::Task<std::optional<QList<LocalOperation>>> loadLocalOperations();
QCoro::Task<void> insertLocalOperation(LocalOperation operation);
QCoro::Task<void> updateLocalOperation(LocalOperation operation);
QCoro::Task<void> deleteLocalOperation(QString id);

// Log tags "db 2", "local operation log 1".
QCoro::Task<std::optional<QList<LocalOperationLog>>> loadLocalOperationLogs(QString operationId, bool includeDeleted = false);
QCoro::Task<void> insertLocalOperationLog(LocalOperationLog log);
QCoro::Task<void> updateLocalOperationLog(LocalOperationLog log);
QCoro::Task<void> deleteLocalOperationLog(QString id);
QCoro::Task<void> markLocalOperationLogDeleted(LocalOperationLog log);

// Log tags "db 3", "local operation log entry 1".
QCoro::Task<std::optional<QList<LocalOperationLogEntry>>> loadLocalOperationLogEntries(QString logId);
QCoro::Task<void> insertLocalOperationLogEntry(LocalOperationLogEntry entry);
QCoro::Task<void> updateLocalOperationLogEntry(LocalOperationLogEntry entry);

// A note and its entries, written whether or not they are there already (one that is keeps its
// place in the order they are read), in one transaction: a note is never there without its
// text, even when the app ends while writing.
QCoro::Task<void> writeLocalOperationLog(LocalOperationLog log, QList<LocalOperationLogEntry> entries);

// The shared write steps. The table must be one of this database's tables.
QCoro::Task<void> insertIntoDatabase(RowMap row, QString table);
QCoro::Task<void> updateInDatabase(RowMap row, QString table);
QCoro::Task<void> deleteFromDatabase(QString id, QString table);

// The schema, run on the database thread inside the opening transaction.
void createTables(QSqlDatabase &database);
void updateTables(QSqlDatabase &database, int oldVersion);
void createV1Tables(QSqlDatabase &database);
void updateToV4(QSqlDatabase &database);
void updateToV5(QSqlDatabase &database);
void updateToV6(QSqlDatabase &database);
void updateToV7(QSqlDatabase &database);
void updateToV8(QSqlDatabase &database);

}  // namespace torvel
