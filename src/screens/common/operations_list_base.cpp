#include "operations_list_base.h"

#include "clock_helper.h"
#include "debug_helper.h"
#include "format_helper.h"
#include "http_helper.h"
#include "operations_helper.h"
#include "user_helper.h"
#include "launcher.h"
#include "ui_port.h"

#include <QPointer>

namespace {
const QList<OperationState> allStates{OperationState::open, OperationState::personalClosed, OperationState::reportWritten,
                                      OperationState::reviewed, OperationState::readyForAccounting, OperationState::accounted};
}

OperationsListBaseController::OperationsListBaseController(QObject *parent) : QObject(parent) {}

QStringList OperationsListBaseController::states() const
{
    QStringList wireValues;
    for (OperationState state : m_states)
        wireValues << operationStatus(state);
    return wireValues;
}

void OperationsListBaseController::setStates(const QStringList &wireValues)
{
    m_states.clear();
    for (OperationState state : allStates) {
        if (wireValues.contains(operationStatus(state)))
            m_states << state;
    }
    emit configChanged();
}

void OperationsListBaseController::configure(QList<OperationState> states, QString route, bool taskForce)
{
    m_states = std::move(states);
    m_route = std::move(route);
    m_taskForce = taskForce;
    emit configChanged();
}

bool OperationsListBaseController::canCreate() const
{
    return m_taskForce && userAccessCheck(QStringLiteral("operations"), QStringLiteral("create"));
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
    launch(loadPage(0));
}

void OperationsListBaseController::loadMore()
{
    if (!m_allLoaded && !m_loading)
        launch(loadPage(m_nextSkip));
}

QCoro::Task<void> OperationsListBaseController::loadPage(int skip)
{
    if (m_loading)
        co_return;
    QPointer<OperationsListBaseController> self(this);
    m_loading = true;
    uiPort().showLoading(QStringLiteral("Lade Einsätze..."));

    LoadOperationsOptions options;
    options.sortAsc = true;
    options.status = m_states;
    options.skip = skip;
    options.perPage = pageSize;
    options.onlyLastDays = false;
    options.taskForce = m_taskForce;
    std::optional<QList<Operation>> loaded;
    try {
        loaded = co_await loadOperations(options);
    } catch (...) {
        // loadOperations has logged it; the page shows its error screen.
    }
    uiPort().dismissLoading();
    if (!self)
        co_return;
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
    launch(openOperation(index));
}

QCoro::Task<void> OperationsListBaseController::openOperation(int index)
{
    if (index < 0 || index >= m_operations.size())
        co_return;
    QPointer<OperationsListBaseController> self(this);
    const QVariantMap arguments{{QStringLiteral("operation"), QVariant::fromValue(m_operations.at(index))}};
    const QVariant result = co_await uiPort().pushRoute(m_route, arguments);
    if (self && result.isValid() && !result.isNull())
        co_await self->loadPage(0);
}

void OperationsListBaseController::createStaffOperation()
{
    launch(createAndReload());
}

QCoro::Task<void> OperationsListBaseController::createAndReload()
{
    QPointer<OperationsListBaseController> self(this);
    uiPort().showLoading(QString());

    const QDateTime now = currentDateTime();
    Operation operation;
    operation.id = QStringLiteral("-1");
    operation.begin = now;
    operation.year = now.date().year();
    operation.comment = QStringLiteral("Stabeinsatz ") + formatDate(now);
    operation.subcase = QStringLiteral("Stabeinsatz");
    operation.taskForce = true;
    const std::optional<JsonParams> body = operation.toParams();
    const QString url = serverUrl(URLType::operations);

    bool saved = false;
    try {
        co_await httpRequest(url, body, HttpType::post);
        saved = true;
    } catch (...) {
        addLogMessage(QStringLiteral("operation save 3"), errorText(std::current_exception()));
    }
    uiPort().dismissLoading();
    if (!saved) {
        uiPort().showError(QStringLiteral("Fehler beim Speichern"));
        co_return;
    }
    uiPort().showSuccess(QStringLiteral("Erfolgreich"));
    if (self)
        co_await self->loadPage(0);
}
