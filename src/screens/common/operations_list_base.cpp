/*
 * Serves three operation lists from one controller: setList turns the chosen list into the states,
 * the route and the staff flag, and the loads, taps and canCreate read those fields afterwards.
 * Opening a row and creating a staff operation both wait for their outcome and then reload from
 * the first page when something may have changed.
 */
#include "operations_list_base.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "format_helper.h"
#include "record_writer.h"
#include "operations_helper.h"
#include "user_helper.h"
#include "page_action.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// A new staff operation at now; the server gives it its identifier.
Operation staffOperation(const QDateTime &now)
{
    Operation operation;
    // Placeholder only. Begin, year and comment all come from the same now, so they agree even
    // around midnight or New Year.
    operation.id = u"-1"_s;
    operation.begin = now;
    operation.year = now.date().year();
    operation.comment = u"Stabeinsatz "_s + formatDate(now);
    operation.subcase = u"Stabeinsatz"_s;
    operation.taskForce = true;
    return operation;
}

}  // namespace

OperationsListBaseController::OperationsListBaseController(QObject *parent)
    // loadOperations logs a failure itself; the page shows its error screen.
    : ListPageController({.loadingText = u"Lade Einsätze..."_s, .pageSize = pageSize, .allLoadedSticks = true}, parent)
{
    // m_list starts as Accounting already, but m_states and m_route start empty; this call fills
    // them for a view that never sets a list.
    setList(Accounting);
}

void OperationsListBaseController::setList(List list)
{
    // No early return for an equal list, because the constructor relies on the switch running.
    // Nothing is loaded here: the new states count from the next loadRecords on.
    m_list = list;
    switch (list) {
    case Accounting:
        m_states = {OperationState::reviewed};
        m_route = Routes::accounting;
        m_taskForce = false;
        break;
    case Review:
        m_states = {OperationState::reportWritten};
        m_route = Routes::reviewOperationsShow;
        m_taskForce = false;
        break;
    case Taskforce:
        m_states = {OperationState::open, OperationState::personalClosed};
        m_route = Routes::taskforceOperationMessages;
        m_taskForce = true;
        break;
    }
    emit configChanged();
}

bool OperationsListBaseController::canCreate() const
{
    return m_taskForce && userAccessCheck(u"operations"_s, u"create"_s);
}

QStringList OperationsListBaseController::operationListLines(const Operation &operation)
{
    QStringList lines{operation.title(), formatDateTime(operation.begin, true)};
    const QStringList address{operation.street, operation.streetNumber, operation.zip, operation.city};
    // One filled part is enough for the third line; with all four empty the row has just title and
    // begin.
    if (std::any_of(address.begin(), address.end(), [](const QString &part) { return !part.isEmpty(); }))
        lines << address.join(u' ');
    return lines;
}

QCoro::Task<QList<ListPageController::ListedRecord>> OperationsListBaseController::loadRecords(int skip)
{
    LoadOperationsOptions options;
    options.sortAsc = true;
    options.status = m_states;
    options.skip = skip;
    // The same constant as in the constructor's options, so request and paging agree: skip 10 asks
    // for the second ten.
    options.perPage = pageSize;
    options.onlyLastDays = false;
    options.taskForce = m_taskForce;
    const QList<Operation> loaded = co_await loadOperations(options);
    co_return listedRecords(loaded, &operationListLines);
}

QCoro::Task<void> OperationsListBaseController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, record.record}};
    // Copied into the coroutine, so a setList while the opened page is up does not touch the route
    // in use.
    const QString route = m_route;
    const QVariant result = co_await uiPort().pushRoute(route, arguments);
    page.check();
    if (result.isValid() && !result.isNull())
        co_await reloadList(0);
}

void OperationsListBaseController::createStaffOperation()
{
    launch(this, createAndReload());
}

QCoro::Task<void> OperationsListBaseController::createAndReload()
{
    PageGuard page(this);
    const JsonParams body = staffOperation(currentDateTime()).toParams();
    QCoro::Task<QJsonValue> post = postRecord(URLType::operations, body);
    const bool created = co_await writeStep(QString(), u"operation save 3"_s, u"Fehler beim Speichern"_s, std::move(post));
    if (!created)
        co_return;
    // Shown before the page check, since the operation is saved whether or not the page still
    // exists.
    uiPort().showSuccess(u"Erfolgreich"_s);
    page.check();
    co_await reloadList(0);
}

}  // namespace torvel
