#include "operations_helper.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "http_helper.h"
#include "launcher.h"
#include "paged_records.h"

#include <QJsonArray>

namespace {

const QStringList selectedFields{
    QStringLiteral("id"), QStringLiteral("ebeginndate"), QStringLiteral("ebeginntime"), QStringLiteral("eendedate"),
    QStringLiteral("eendetime"), QStringLiteral("leiststelleeinsatznummerjahr"), QStringLiteral("leiststelleeinsatznummer"),
    QStringLiteral("meldung"), QStringLiteral("elname1"), QStringLiteral("elname2"), QStringLiteral("bemerkung"),
    QStringLiteral("aaoalarmstichwort"), QStringLiteral("eostrasse"), QStringLiteral("eohausnummer"), QStringLiteral("eoplz"),
    QStringLiteral("eoort"), QStringLiteral("aaoalarmkuerzel")};

QCoro::Task<QList<Operation>> readOperations(LoadOperationsOptions options)
{
    const bool openOnly = options.status.contains(OperationState::open) && !options.taskForce;
    const QString url = serverUrl(openOnly ? URLType::openOperations : URLType::operations);
    const std::optional<JsonParams> query = loadOperationsQuery(options);
    const QJsonValue answer = co_await httpRequest(url, query);
    QList<Operation> operations = pageRecords<Operation>(answer, &Operation::fromJson, PageReading::lenient);
    co_return operations;
}

QCoro::Task<QList<QJsonObject>> readOperationsByIds(QStringList ids)
{
    std::optional<JsonParams> query = JsonParams{
        {QStringLiteral("$select"), QJsonArray{QStringLiteral("id"), QStringLiteral("torvel_status")}}};
    if (ids.size() == 1)
        query->insert(QStringLiteral("id"), ids.first());
    else
        query->insert(QStringLiteral("id[$in]"), QJsonArray::fromStringList(ids));
    const QString url = serverUrl(URLType::operations);
    const QJsonValue answer = co_await httpRequest(url, query);
    QList<QJsonObject> maps =
        pageRecords<QJsonObject>(answer, [](const QJsonObject &element) { return element; }, PageReading::lenient);
    co_return maps;
}

}  // namespace

JsonParams loadOperationsQuery(const LoadOperationsOptions &options)
{
    const QString order = options.sortAsc ? QStringLiteral("1") : QStringLiteral("-1");
    JsonParams query{{QStringLiteral("$sort[leiststelleeinsatznummerjahr]"), order},
                     {QStringLiteral("$sort[leiststelleeinsatznummer]"), order},
                     {QStringLiteral("$skip"), QString::number(options.skip)},
                     {QStringLiteral("$limit"), QString::number(options.perPage)},
                     {QStringLiteral("$select"), QJsonArray::fromStringList(selectedFields)}};
    if (options.status.size() == 1) {
        query.insert(QStringLiteral("torvel_status"), operationStatus(options.status.first()));
    } else {
        QJsonArray states;
        for (OperationState state : options.status)
            states << operationStatus(state);
        query.insert(QStringLiteral("torvel_status[$in]"), states);
    }
    if (options.onlyLastDays)
        query.insert(QStringLiteral("ebeginndate[$gte]"), formatDatabaseDateTime(currentDateTime().addDays(-7)));
    query.insert(QStringLiteral("torvel_taskforce"), options.taskForce ? QStringLiteral("1") : QStringLiteral("0"));
    return query;
}

QCoro::Task<QList<Operation>> loadOperations(LoadOperationsOptions options)
{
    return logFailure(QStringLiteral("operations 2"), readOperations(std::move(options)));
}

QCoro::Task<std::optional<ReportOperation>> loadReportOperation(QString id)
{
    const std::optional<JsonParams> query = JsonParams{
        {QStringLiteral("$engines"), QStringLiteral("1")},  {QStringLiteral("$externals"), QStringLiteral("1")},
        {QStringLiteral("$materials"), QStringLiteral("1")}, {QStringLiteral("$messages"), QStringLiteral("1")},
        {QStringLiteral("$strips"), QStringLiteral("1")},    {QStringLiteral("$personal"), QStringLiteral("1")},
        {QStringLiteral("$addresses"), QStringLiteral("1")}, {QStringLiteral("$documents"), QStringLiteral("1")}};
    const QString url = serverUrl(URLType::operations) + id;
    const QJsonValue answer = co_await httpRequest(url, query);
    const QJsonValue answerId = answer[QStringLiteral("id")];
    if (!answer.isObject() || answerId.isNull() || answerId.isUndefined())
        co_return std::nullopt;
    std::optional<ReportOperation> operation = ReportOperation::fromJson(answer.toObject());
    co_return operation;
}

QCoro::Task<QList<QJsonObject>> loadOperationsByIds(QStringList ids)
{
    return logFailure(QStringLiteral("operations 6"), readOperationsByIds(std::move(ids)));
}
