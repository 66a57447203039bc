/*
 * Builds the queries for lists of operations, sends them and reads the paged answers.
 * loadOperations gets its filters from loadOperationsQuery and converts each element to an
 * Operation, while loadOperationsByIds asks for ids and states only and returns the raw objects.
 * Both read the page through pageElements and log a failure before passing it on.
 */
#include "operations_helper.h"

#include "helpers/clock_helper.h"
#include "helpers/debug_helper.h"
#include "helpers/format_helper.h"
#include "helpers/http_helper.h"

#include <QJsonArray>

namespace {

// Sent as $select: a further field that Operation::fromJson is to read from these lists has to be
// added here too.
const QStringList selectedFields{
    QStringLiteral("id"), QStringLiteral("ebeginndate"), QStringLiteral("ebeginntime"), QStringLiteral("eendedate"),
    QStringLiteral("eendetime"), QStringLiteral("leiststelleeinsatznummerjahr"), QStringLiteral("leiststelleeinsatznummer"),
    QStringLiteral("meldung"), QStringLiteral("elname1"), QStringLiteral("elname2"), QStringLiteral("bemerkung"),
    QStringLiteral("aaoalarmstichwort"), QStringLiteral("eostrasse"), QStringLiteral("eohausnummer"), QStringLiteral("eoplz"),
    QStringLiteral("eoort"), QStringLiteral("aaoalarmkuerzel")};

// The elements of a paged answer that carry an "id"; empty for a missing or unreadable page.
QList<QJsonObject> pageElements(const QJsonValue &answer)
{
    QList<QJsonObject> elements;
    if (!answer.isObject() || answer[QStringLiteral("total")].toDouble() == 0 || !answer[QStringLiteral("data")].isArray())
        return elements;
    for (const QJsonValue &element : answer[QStringLiteral("data")].toArray()) {
        // Indexing an element that is not an object gives undefined, so the lookup may come before
        // the isObject check.
        const QJsonValue id = element[QStringLiteral("id")];
        if (element.isObject() && !id.isNull() && !id.isUndefined())
            elements << element.toObject();
    }
    return elements;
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
    // A single state is matched directly. Several go into an $in list, and so does an empty
    // selection, as an empty list.
    if (options.status.size() == 1) {
        query.insert(QStringLiteral("torvel_status"), operationStatus(options.status.first()));
    } else {
        QJsonArray states;
        for (OperationState state : options.status)
            states << operationStatus(state);
        query.insert(QStringLiteral("torvel_status[$in]"), states);
    }
    // The lower bound is counted from currentDateTime, so a time set by a test moves it: on the
    // 15th it is the 8th.
    if (options.onlyLastDays)
        query.insert(QStringLiteral("ebeginndate[$gte]"), formatDatabaseDateTime(currentDateTime().addDays(-7)));
    query.insert(QStringLiteral("torvel_taskforce"), options.taskForce ? QStringLiteral("1") : QStringLiteral("0"));
    return query;
}

QCoro::Task<QList<Operation>> loadOperations(LoadOperationsOptions options)
{
    try {
        // True as soon as open is among the states, even beside others; the state filter is sent
        // in either case. Task force requests go to the general collection.
        const bool openOnly = options.status.contains(OperationState::open) && !options.taskForce;
        const QString url = serverUrl(openOnly ? URLType::openOperations : URLType::operations);
        const std::optional<JsonParams> query = loadOperationsQuery(options);
        const QJsonValue answer = co_await httpRequest(url, query);
        QList<Operation> operations;
        for (const QJsonObject &element : pageElements(answer))
            operations << Operation::fromJson(element);
        co_return operations;
    } catch (...) {
        // current_exception is only set inside the handler, so the text is taken here before the
        // same exception is thrown on.
        addLogMessage(QStringLiteral("operations 2"), errorText(std::current_exception()));
        throw;
    }
}

QCoro::Task<QList<QJsonObject>> loadOperationsByIds(QStringList ids)
{
    try {
        std::optional<JsonParams> query = JsonParams{
            {QStringLiteral("$select"), QJsonArray{QStringLiteral("id"), QStringLiteral("torvel_status")}}};
        // The result follows the order of the answer, not that of ids, and ids the server does not
        // return are simply absent, so match the objects by their "id".
        if (ids.size() == 1)
            query->insert(QStringLiteral("id"), ids.first());
        else
            query->insert(QStringLiteral("id[$in]"), QJsonArray::fromStringList(ids));
        const QString url = serverUrl(URLType::operations);
        const QJsonValue answer = co_await httpRequest(url, query);
        co_return pageElements(answer);
    } catch (...) {
        addLogMessage(QStringLiteral("operations 6"), errorText(std::current_exception()));
        throw;
    }
}
