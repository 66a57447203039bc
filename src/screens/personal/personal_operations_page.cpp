#include "personal_operations_page.h"

#include "app_routing.h"
#include "errors.h"
#include "operations_helper.h"
#include "operations_list_base.h"
#include "page_action.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

PersonalOperationsPageController::PersonalOperationsPageController(QObject *parent)
    : ListPageController({.loadingText = u"Einsätze laden..."_s, .loadingInPlace = true, .failureTag = u"operations 5"_s}, parent)
{
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &QTimer::timeout, this, &PersonalOperationsPageController::tick);
    m_timer.start();
    // Every load that ends, whichever started it, starts the countdown anew.
    connect(this, &ListPageController::stateChanged, this, [this] {
        // The signal also comes while a load is still running; resetting then would restart the
        // countdown too early.
        if (!loading())
            setCountdown(refreshSeconds);
    });
}

void PersonalOperationsPageController::setCountdown(int seconds)
{
    if (m_countdown == seconds)
        return;
    m_countdown = seconds;
    emit countdownChanged();
}

// From 1 the countdown drops to 0 and the reload starts. Ticks during a slow load go on to -1 and
// -2, and the test for exactly 0 keeps them from starting another one.
void PersonalOperationsPageController::tick()
{
    setCountdown(m_countdown - 1);
    if (m_countdown == 0)
        reload();
}

QCoro::Task<QList<ListPageController::ListedRecord>> PersonalOperationsPageController::loadRecords(int)
{
    // The open operations of the last days, as the operations lists show them.
    const LoadOperationsOptions options;
    const QList<Operation> operations = co_await loadOperations(options);
    co_return listedRecords(operations, &OperationsListBaseController::operationListLines);
}

// A 403 answer: the user has no rights for the module, and the countdown stops for good.
void PersonalOperationsPageController::loadFailed(const std::exception_ptr &failure)
{
    if (!isHttpStatus(failure, 403))
        return;
    m_timer.stop();
    m_noRights = true;
    // Also announces noRights, which shares this signal, so the flag has to be set before it is
    // emitted.
    emit countdownChanged();
}

QCoro::Task<void> PersonalOperationsPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, record.record}};
    const QVariant result = co_await uiPort().pushRoute(Routes::personalOperationEngines, arguments);
    page.check();
    // Leaving the vehicles page without a result gives an invalid QVariant, which reads as false
    // and spares the reload.
    if (result.toBool())
        co_await reloadList();
}

}  // namespace torvel
