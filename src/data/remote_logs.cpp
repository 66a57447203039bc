/*
 * Fetches an operation's notes and their entries, either as the raw array or as finished records.
 * Both forms use the same query and go through readAnswer, not load, so a failure is passed on
 * without a log entry. The raw form exists beside the typed one because a caller such as syncNotes
 * reads the elements one by one and can go on after a bad one.
 */
#include "remote_logs.h"

#include "errors.h"
#include "remote_loading.h"

#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

JsonParams ofOperation(const QString &operationId)
{
    return JsonParams{{u"operation_id"_s, operationId}};
}

template<typename Record>
QList<Record> records(const QJsonValue &answer)
{
    const QJsonArray list = listAnswer(answer);
    QList<Record> read;
    read.reserve(list.size());
    for (const QJsonValue &element : list) {
        // Checked first because toObject() turns any other value into an empty object, which would
        // then be read as a record without fields.
        if (!element.isObject())
            throw ConversionError(u"a note of the server is no object"_s);
        const QVariantMap map = element.toObject().toVariantMap();
        read << Record::fromMap(map);
    }
    return read;
}

}  // namespace

QJsonArray listAnswer(const QJsonValue &answer)
{
    // Null is refused too, so a missing list is not taken for an operation without notes.
    if (!answer.isArray())
        throw ConversionError(u"the server's notes are no list"_s);
    return answer.toArray();
}

QList<LocalOperationLog> remoteLogs(const QJsonValue &answer)
{
    return records<LocalOperationLog>(answer);
}

QList<LocalOperationLogEntry> remoteEntries(const QJsonValue &answer)
{
    return records<LocalOperationLogEntry>(answer);
}

QCoro::Task<QJsonArray> loadRemoteLogAnswer(QString operationId)
{
    return remote_loading::readAnswer(URLType::operationLogs, ofOperation(operationId), &listAnswer);
}

QCoro::Task<QJsonArray> loadRemoteEntryAnswer(QString operationId)
{
    return remote_loading::readAnswer(URLType::operationLogEntries, ofOperation(operationId), &listAnswer);
}

QCoro::Task<QList<LocalOperationLog>> loadRemoteLogs(QString operationId)
{
    return remote_loading::readAnswer(URLType::operationLogs, ofOperation(operationId), &remoteLogs);
}

QCoro::Task<QList<LocalOperationLogEntry>> loadRemoteEntries(QString operationId)
{
    return remote_loading::readAnswer(URLType::operationLogEntries, ofOperation(operationId), &remoteEntries);
}

}  // namespace torvel
