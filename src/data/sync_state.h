#pragma once

// What the synchronisation of an operation remembers between its runs, kept in the local
// database beside the versioned schema (its own tables, made on every open when missing):
// - per operation the report text and leader names both sides agreed on, and when the last run
//   that reached its end ended;
// - per note the "updated" both sides agreed on, which also says that the note was on the
//   server then.
// The readers and writers fail with the database's error (the synchronisation fails with it);
// without a database they read nothing and write nothing.

#include "local_operation_model.h"
#include "row_map.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class QSqlDatabase;

namespace torvel {

// The tables; run on every open of the local database.
void createSyncTables(QSqlDatabase &database);

struct AgreedReport {
    QString report;
    QString leaderFirstName;
    QString leaderLastName;
};

struct OperationSyncState {
    std::optional<AgreedReport> agreed;  // nothing before the first agreement
    std::optional<QDateTime> finished;   // end of the last run that reached its end

    static OperationSyncState fromMap(const RowView &row);
};

QCoro::Task<OperationSyncState> loadOperationSyncState(QString operationId);
QCoro::Task<void> storeAgreedReport(QString operationId, AgreedReport agreed);
QCoro::Task<void> storeSyncFinished(QString operationId, QDateTime end);

// Note id -> the agreed "updated" in milliseconds, for the notes of the operation.
QCoro::Task<QHash<QString, qint64>> loadAgreedNotes(QString operationId);
QCoro::Task<void> storeAgreedNote(QString noteId, QString operationId, qint64 updated);
QCoro::Task<void> forgetAgreedNote(QString noteId);

// The local copy whose row id is id, as the database holds it now; nothing when there is none
// or no database.
QCoro::Task<std::optional<LocalOperation>> loadLocalOperationCopy(QString id);

}  // namespace torvel
