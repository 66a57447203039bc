#include "operations_list_base.h"

#include "app_routing.h"
#include "clock_helper.h"
#include "format_helper.h"
#include "http_helper.h"
#include "operations_helper.h"
#include "user_helper.h"
#include "launcher.h"
#include "page_action.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// A new staff operation at now; the server gives it its identifier.
Operation staffOperation(const QDateTime &now)
{
    Operation operation;
    operation.id = u"-1"_s;
    operation.begin = now;
    operation.year = now.date().year();
    operation.comment = u"Stabeinsatz "_s + formatDate(now);
    operation.subcase = u"Stabeinsatz"_s;
    operation.taskForce = true;
    return operation;
}

}  // namespace

OperationsListBaseController::OperationsListBaseController(QObject *parent) : QObject(parent)
{
    setList(Accounting);
}

void OperationsListBaseController::setList(List list)
{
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
    if (std::any_of(address.begin(), address.end(), [](const QString &part) { return !part.isEmpty(); }))
        lines << address.join(u' ');
    return lines;
}

void OperationsListBaseController::reload()
{
    launch(this, loadPage(0));
}

void OperationsListBaseController::loadMore()
{
    if (!m_allLoaded && !m_loading)
        launch(this, loadPage(m_nextSkip));
}

QCoro::Task<void> OperationsListBaseController::loadPage(int skip)
{
    if (m_loading)
        co_return;
    PageGuard page(this);
    m_loading = true;
    OverlayGuard overlay(u"Lade Einsätze..."_s);

    LoadOperationsOptions options;
    options.sortAsc = true;
    options.status = m_states;
    options.skip = skip;
    options.perPage = pageSize;
    options.onlyLastDays = false;
    options.taskForce = m_taskForce;
    // loadOperations has logged a failure; the page shows its error screen.
    const std::optional<QList<Operation>> loaded = co_await attempt(QString(), loadOperations(options));
    overlay.dismiss();
    page.check();
    m_loading = false;
    m_failed = !loaded;
    if (loaded) {
        QList<Row> rows;
        for (const Operation &operation : *loaded)
            rows << Row{operationListLines(operation)};
        if (skip == 0) {
            m_operations = *loaded;
            m_rows.setRows(rows);
        } else {
            m_operations << *loaded;
            m_rows.appendRows(rows);
        }
        m_nextSkip = skip + pageSize;
        if (loaded->size() < pageSize)
            m_allLoaded = true;
    }
    emit stateChanged();
}

void OperationsListBaseController::open(int index)
{
    launch(this, openOperation(index));
}

QCoro::Task<void> OperationsListBaseController::openOperation(int index)
{
    if (index < 0 || index >= m_operations.size())
        co_return;
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, QVariant::fromValue(m_operations.at(index))}};
    const QVariant result = co_await uiPort().pushRoute(m_route, arguments);
    page.check();
    if (result.isValid() && !result.isNull())
        co_await loadPage(0);
}

void OperationsListBaseController::createStaffOperation()
{
    launch(this, createAndReload());
}

QCoro::Task<void> OperationsListBaseController::createAndReload()
{
    PageGuard page(this);
    OverlayGuard overlay{QString()};
    const std::optional<JsonParams> body = staffOperation(currentDateTime()).toParams();
    const QString url = serverUrl(URLType::operations);
    const std::optional<QJsonValue> created = co_await attempt(u"operation save 3"_s, httpRequest(url, body, HttpType::post));
    overlay.dismiss();
    if (!created) {
        uiPort().showError(u"Fehler beim Speichern"_s);
        co_return;
    }
    uiPort().showSuccess(u"Erfolgreich"_s);
    page.check();
    co_await loadPage(0);
}

}  // namespace torvel
