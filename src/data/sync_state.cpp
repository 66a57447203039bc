/*
 * Keeps the synchronisation's memory in two SQLite tables, one row per operation and one per note,
 * and reads it back into plain structs. Each coroutine fetches the local database at its start and
 * gives an empty result or does nothing when there is none. The readers pass their query to
 * queryRecords, which yields typed rows, while the writers await a single statement. No state is
 * held here between calls, so a caller that needs a fresh value has to load it again after a
 * store.
 */
#include "sync_state.h"

#include "local_database.h"
#include "local_database_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;
using namespace row_read;

namespace {

// One row of sync_logs. Both columns are read as required, since storeAgreedNote writes them
// together.
struct AgreedNote {
    QString id;
    qint64 updated = 0;

    static AgreedNote fromMap(const RowView &row) { return {requireText(row, u"id"_s), requireInteger(row, u"updated"_s)}; }
};

}  // namespace

// Because of IF NOT EXISTS, running this again leaves existing rows alone, but a column added to
// these statements would not reach a table that already exists.
void createSyncTables(QSqlDatabase &database)
{
    executeStatement(database, u"CREATE TABLE IF NOT EXISTS sync_operations(operation_id TEXT PRIMARY KEY, "
                               "report TEXT, leader_first_name TEXT, leader_last_name TEXT, finished INTEGER)"_s);
    executeStatement(database, u"CREATE TABLE IF NOT EXISTS sync_logs(id TEXT PRIMARY KEY, operation_id TEXT, updated INTEGER)"_s);
}

// The two halves are filled independently, because storeAgreedReport and storeSyncFinished each
// write only their own columns and either may have created the row.
OperationSyncState OperationSyncState::fromMap(const RowView &row)
{
    OperationSyncState state;
    const std::optional<QString> report = optionalText(row, u"report"_s);
    const std::optional<QString> firstName = optionalText(row, u"leader_first_name"_s);
    const std::optional<QString> lastName = optionalText(row, u"leader_last_name"_s);
    // The report column alone decides whether there is an agreement: a row made by
    // storeSyncFinished has NULL there and leaves agreed unset. A missing leader name merely
    // becomes an empty string.
    if (report)
        state.agreed = AgreedReport{*report, firstName.value_or(QString()), lastName.value_or(QString())};
    // Stored as milliseconds since the epoch in UTC, so 90000 is 00:01:30 UTC on 1 January 1970,
    // expressed here in the device's time zone.
    if (const std::optional<qint64> finished = optionalInteger(row, u"finished"_s))
        state.finished = QDateTime::fromMSecsSinceEpoch(*finished, Qt::LocalTime);
    return state;
}

QCoro::Task<OperationSyncState> loadOperationSyncState(QString operationId)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return OperationSyncState();
    const QString statement =
        u"SELECT report, leader_first_name, leader_last_name, finished FROM sync_operations WHERE operation_id = ?"_s;
    const QVariantList arguments{operationId};
    const QList<OperationSyncState> rows = co_await database->queryRecords<OperationSyncState>(statement, arguments);
    // With no row, value(0) gives a default-constructed state, so an unknown operation reads like
    // one never synchronised.
    co_return rows.value(0);
}

QCoro::Task<void> storeAgreedReport(QString operationId, AgreedReport agreed)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return;
    // An upsert rather than INSERT OR REPLACE, which would delete the old row and lose its
    // finished time.
    const QString statement =
        u"INSERT INTO sync_operations(operation_id, report, leader_first_name, leader_last_name) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(operation_id) DO UPDATE SET report = excluded.report, leader_first_name = "
        "excluded.leader_first_name, leader_last_name = excluded.leader_last_name"_s;
    const QVariantList arguments{operationId, agreed.report, agreed.leaderFirstName, agreed.leaderLastName};
    co_await database->execute(statement, arguments);
}

QCoro::Task<void> storeSyncFinished(QString operationId, QDateTime end)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return;
    // Touches only finished on an existing row, so the agreed report and names survive.
    const QString statement = u"INSERT INTO sync_operations(operation_id, finished) VALUES (?, ?) "
                              "ON CONFLICT(operation_id) DO UPDATE SET finished = excluded.finished"_s;
    const QVariantList arguments{operationId, end.toMSecsSinceEpoch()};
    co_await database->execute(statement, arguments);
}

QCoro::Task<QHash<QString, qint64>> loadAgreedNotes(QString operationId)
{
    QHash<QString, qint64> agreed;
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return agreed;
    const QString statement = u"SELECT id, updated FROM sync_logs WHERE operation_id = ?"_s;
    const QVariantList arguments{operationId};
    const QList<AgreedNote> rows = co_await database->queryRecords<AgreedNote>(statement, arguments);
    for (const AgreedNote &note : rows)
        agreed.insert(note.id, note.updated);
    co_return agreed;
}

QCoro::Task<void> storeAgreedNote(QString noteId, QString operationId, qint64 updated)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return;
    // Replacing the whole row loses nothing here, as all three columns are given. The note id
    // alone is the key, so storing it under another operation moves it there.
    const QString statement = u"INSERT OR REPLACE INTO sync_logs(id, operation_id, updated) VALUES (?, ?, ?)"_s;
    const QVariantList arguments{noteId, operationId, updated};
    co_await database->execute(statement, arguments);
}

QCoro::Task<void> forgetAgreedNote(QString noteId)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return;
    // Deleting an id that has no row is no error, so this may be repeated.
    const QString statement = u"DELETE FROM sync_logs WHERE id = ?"_s;
    const QVariantList arguments{noteId};
    co_await database->execute(statement, arguments);
}

QCoro::Task<std::optional<LocalOperation>> loadLocalOperationCopy(QString id)
{
    LocalDatabase *database = localDatabase();
    if (!database)
        co_return std::nullopt;
    const QString statement = u"SELECT * FROM operations WHERE id = ?"_s;
    const QVariantList arguments{id};
    const QList<LocalOperation> rows = co_await database->queryRecords<LocalOperation>(statement, arguments);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

}  // namespace torvel
