#pragma once

// The notes of an operation on the server: the notes ("operation-logs") and their entries
// ("operation-log-entries"), each asked for with "operation_id", all of them in one plain array.
// The answers are passed on unlogged; the callers log under their tags.

#include "local_operation_log_entry_model.h"
#include "local_operation_log_model.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace torvel {

// The answer as the server sent it; anything but an array fails with ConversionError.
QCoro::Task<QJsonArray> loadRemoteLogAnswer(QString operationId);
QCoro::Task<QJsonArray> loadRemoteEntryAnswer(QString operationId);

// The same read as records, in the answer's order; an element that is no note (or entry)
// fails the whole answer with ConversionError.
QCoro::Task<QList<LocalOperationLog>> loadRemoteLogs(QString operationId);
QCoro::Task<QList<LocalOperationLogEntry>> loadRemoteEntries(QString operationId);

// The readers behind them.
QJsonArray listAnswer(const QJsonValue &answer);
QList<LocalOperationLog> remoteLogs(const QJsonValue &answer);
QList<LocalOperationLogEntry> remoteEntries(const QJsonValue &answer);

}  // namespace torvel
