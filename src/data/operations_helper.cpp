/*
 * Builds the queries for operations and turns the answers into Operation, ReportOperation or raw
 * JSON objects. The two list loaders hand a private coroutine, which sends the request and reads
 * the page, to logFailure together with their log tag. The single-record loader awaits its request
 * itself and lets errors through to its caller. No state is kept between calls; the constant field
 * list is the one thing shared, and it is only read.
 */
#include "operations_helper.h"

#include "clock_helper.h"
#include "format_helper.h"
#include "http_helper.h"
#include "launcher.h"
#include "paged_records.h"

#include <QJsonArray>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// Sent as "$select" by loadOperationsQuery, so the list query asks for these fields alone; a
// further field wanted from the list has to be added here. loadReportOperation sends no selection.
const QStringList selectedFields{u"id"_s,
                                 u"ebeginndate"_s,
                                 u"ebeginntime"_s,
                                 u"eendedate"_s,
                                 u"eendetime"_s,
                                 u"leiststelleeinsatznummerjahr"_s,
                                 u"leiststelleeinsatznummer"_s,
                                 u"meldung"_s,
                                 u"elname1"_s,
                                 u"elname2"_s,
                                 u"bemerkung"_s,
                                 u"aaoalarmstichwort"_s,
                                 u"eostrasse"_s,
                                 u"eohausnummer"_s,
                                 u"eoplz"_s,
                                 u"eoort"_s,
                                 u"aaoalarmkuerzel"_s};

QCoro::Task<QList<Operation>> readOperations(LoadOperationsOptions options)
{
    // One open state is enough to choose the open operations' address, even beside other states.
    // With taskForce set the general address is used whatever the states are.
    const bool openOnly = options.status.contains(OperationState::open) && !options.taskForce;
    const QString url = serverUrl(openOnly ? URLType::openOperations : URLType::operations);
    const std::optional<JsonParams> query = loadOperationsQuery(options);
    const QJsonValue answer = co_await httpRequest(url, query);
    QList<Operation> operations = pageRecords<Operation>(answer, &Operation::fromJson, PageReading::lenient);
    co_return operations;
}

QCoro::Task<QList<QJsonObject>> readOperationsByIds(QStringList ids)
{
    std::optional<JsonParams> query = JsonParams{{u"$select"_s, QJsonArray{u"id"_s, u"torvel_status"_s}}};
    // A single id is sent as a plain match, several as an array. An empty list takes the array
    // branch as well, and the request is still sent.
    if (ids.size() == 1)
        query->insert(u"id"_s, ids.first());
    else
        query->insert(u"id[$in]"_s, QJsonArray::fromStringList(ids));
    const QString url = serverUrl(URLType::operations);
    const QJsonValue answer = co_await httpRequest(url, query);
    // The reader hands each element back unchanged, so the caller gets the selected fields without
    // conversion to a model.
    QList<QJsonObject> maps = pageRecords<QJsonObject>(
        answer, [](const QJsonObject &element) { return element; }, PageReading::lenient);
    co_return maps;
}

}  // namespace

JsonParams loadOperationsQuery(const LoadOperationsOptions &options)
{
    // Year and number share one direction: with sortAsc false both get "-1", so the latest year
    // comes first and, within it, the highest number.
    const QString order = options.sortAsc ? u"1"_s : u"-1"_s;
    JsonParams query{{u"$sort[leiststelleeinsatznummerjahr]"_s, order},
                     {u"$sort[leiststelleeinsatznummer]"_s, order},
                     {u"$skip"_s, QString::number(options.skip)},
                     {u"$limit"_s, QString::number(options.perPage)},
                     {u"$select"_s, QJsonArray::fromStringList(selectedFields)}};
    // The same split as for ids: one state is a plain match; several, or none, go as an array.
    if (options.status.size() == 1) {
        query.insert(u"torvel_status"_s, operationStatus(options.status.first()));
    } else {
        QJsonArray states;
        for (OperationState state : options.status)
            states << operationStatus(state);
        query.insert(u"torvel_status[$in]"_s, states);
    }
    // The bound is taken anew from the clock for each query, so it can move on between two pages
    // of the same list.
    if (options.onlyLastDays)
        query.insert(u"ebeginndate[$gte]"_s, formatDatabaseDateTime(currentDateTime().addDays(-7)));
    // Sent for both values, so that ordinary operations are asked for explicitly instead of
    // leaving the flag open.
    query.insert(u"torvel_taskforce"_s, options.taskForce ? u"1"_s : u"0"_s);
    return query;
}

QCoro::Task<QList<Operation>> loadOperations(LoadOperationsOptions options)
{
    // Not a coroutine itself: the options are moved into the parameter of readOperations, whose
    // frame keeps them alive while the request runs.
    return logFailure(u"operations 2"_s, readOperations(std::move(options)));
}

QCoro::Task<std::optional<ReportOperation>> loadReportOperation(QString id)
{
    const std::optional<JsonParams> query =
        JsonParams{{u"$engines"_s, u"1"_s}, {u"$externals"_s, u"1"_s}, {u"$materials"_s, u"1"_s}, {u"$messages"_s, u"1"_s},
                   {u"$strips"_s, u"1"_s},  {u"$personal"_s, u"1"_s},  {u"$addresses"_s, u"1"_s}, {u"$documents"_s, u"1"_s}};
    const QString url = recordAddress(URLType::operations, id);
    const QJsonValue answer = co_await httpRequest(url, query);
    // Indexing a value that is no object yields undefined, so the id can be read before the type
    // is tested.
    const QJsonValue answerId = answer[u"id"_s];
    // An answer without an id means there is no such operation and ends without an error. An
    // object with an id whose conversion throws still fails the task.
    if (!answer.isObject() || answerId.isNull() || answerId.isUndefined())
        co_return std::nullopt;
    std::optional<ReportOperation> operation = ReportOperation::fromJson(answer.toObject());
    co_return operation;
}

QCoro::Task<QList<QJsonObject>> loadOperationsByIds(QStringList ids)
{
    return logFailure(u"operations 6"_s, readOperationsByIds(std::move(ids)));
}

bool personIsOperationLeader(const OperationPersonal &registration, const Operation &operation)
{
    // The fields are paired crosswise: name2 is the first name and name1 the last name.
    return registration.name2 == operation.leaderFirstName && registration.name1 == operation.leaderLastName;
}

}  // namespace torvel
