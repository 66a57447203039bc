#include "remote_helper.h"

#include "http_helper.h"
#include "json_params.h"
#include "json_read.h"
#include "launcher.h"
#include "paged_records.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString one = QStringLiteral("1");
const QString pageSize = QStringLiteral("100");

template<typename T>
QList<T> pagedRecords(const QJsonValue &answer)
{
    return pageRecords<T>(answer, &T::fromJson, PageReading::strict);
}

// A plain array: empty for anything else.
template<typename T>
QList<T> arrayRecords(const QJsonValue &answer)
{
    if (!answer.isArray())
        return {};
    return recordsWithId<T>(answer.toArray(), &T::fromJson);
}

std::optional<OperationReport> firstReport(const QJsonValue &answer)
{
    const QList<OperationReport> reports = arrayRecords<OperationReport>(answer);
    if (reports.isEmpty())
        return std::nullopt;
    return reports.first();
}

// One GET of the collection with the query, read by read.
template<typename Result>
QCoro::Task<Result> readAnswer(URLType type, JsonParams query, Result (*read)(const QJsonValue &))
{
    const QString url = serverUrl(type);
    const std::optional<JsonParams> params = query;
    const QJsonValue answer = co_await httpRequest(url, params);
    Result result = read(answer);
    co_return result;
}

// The same, a failure logged under tag and passed on.
template<typename Result>
QCoro::Task<Result> load(URLType type, JsonParams query, QString tag, Result (*read)(const QJsonValue &))
{
    return logFailure(std::move(tag), readAnswer(type, std::move(query), read));
}

}  // namespace

QCoro::Task<QList<Message>> loadRemoteMessages(QString operationId, int skip, bool sortDesc)
{
    const QString order = sortDesc ? QStringLiteral("-1") : one;
    JsonParams query{
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("$sort[datum]"), order},
        {QStringLiteral("$sort[uhrzeit]"), order},
        {QStringLiteral("$skip"), QString::number(skip)},
        {QStringLiteral("$limit"), pageSize},
    };
    return load(URLType::operationMessages, std::move(query), QStringLiteral("operation messages 1"),
                &pagedRecords<Message>);
}

QCoro::Task<QList<OperationFile>> loadRemoteFiles(QString operationId, bool onlyMessages)
{
    const QJsonArray fields{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("extension"),
                            QStringLiteral("document_id"), QStringLiteral("message_id")};
    JsonParams query{
        {QStringLiteral("operation_id"), operationId},
        {QStringLiteral("$sort[title]"), one},
        {QStringLiteral("$select"), fields},
    };
    // A bare "message_id[$ne]" asks for the files that belong to a message.
    if (onlyMessages)
        query.insert(QStringLiteral("message_id[$ne]"), QJsonValue());
    return load(URLType::operationFiles, std::move(query), QStringLiteral("operation files 1"),
                &arrayRecords<OperationFile>);
}

QCoro::Task<QList<Subcase>> loadRemoteSubcases()
{
    JsonParams query{{QStringLiteral("$sort[kuerzel]"), one}};
    return load(URLType::subcases, std::move(query), QStringLiteral("subcases 1"), &arrayRecords<Subcase>);
}

QCoro::Task<std::optional<OperationReport>> loadRemoteReport(QString operationId)
{
    JsonParams query{{QStringLiteral("operation_id"), operationId}};
    return load(URLType::operationReports, std::move(query), QStringLiteral("operation report 1"), &firstReport);
}

QCoro::Task<QList<Engine>> loadRemoteEngines()
{
    JsonParams query{
        {QStringLiteral("funktionstuechtig"), one},
        {QStringLiteral("$sort[funkrufname]"), one},
    };
    return load(URLType::engines, std::move(query), QStringLiteral("operation engines 3"), &pagedRecords<Engine>);
}

QCoro::Task<QList<OperationEngine>> loadRemoteOperationEngines(QString operationId)
{
    JsonParams query{
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("$sort[funkrufname]"), one},
    };
    return load(URLType::operationEngines, std::move(query), QStringLiteral("operation engines 1"),
                &pagedRecords<OperationEngine>);
}

QCoro::Task<QList<Strip>> loadRemoteStrips(QString operationId, int skip)
{
    JsonParams query{
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("$sort[datum]"), one},
        {QStringLiteral("$sort[uhrzeit]"), one},
        {QStringLiteral("$sort[alarmschleife]"), one},
        {QStringLiteral("$skip"), QString::number(skip)},
        {QStringLiteral("$limit"), pageSize},
    };
    return load(URLType::operationStrips, std::move(query), QStringLiteral("operation messages 2"),
                &pagedRecords<Strip>);
}

QCoro::Task<QList<OperationPersonal>> loadOperationPersonal(QString operationId, bool onlyCertificate,
                                                            bool onlyFullTime)
{
    JsonParams query{
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("$sort[name1]"), one},
        {QStringLiteral("$sort[name2]"), one},
    };
    if (onlyFullTime)
        query.insert(QStringLiteral("torvel_fulltime"), one);
    else if (onlyCertificate)
        query.insert(QStringLiteral("torvel_certificate_required"), one);
    return load(URLType::operationPersonal, std::move(query), QStringLiteral("operation personal 2"),
                &pagedRecords<OperationPersonal>);
}
