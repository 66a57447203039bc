#include "personal_operations_page.h"

#include "app_routing.h"
#include "errors.h"
#include "launcher.h"
#include "operations_helper.h"
#include "operations_list_base.h"
#include "page_action.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

bool isForbidden(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        return error.statusCode() == 403;
    } catch (...) {
    }
    return false;
}

}  // namespace

PersonalOperationsPageController::PersonalOperationsPageController(QObject *parent)
    : ListPageController({.loadingText = u"Einsätze laden..."_s, .loadingInPlace = true, .failureTag = u"operations 5"_s}, parent)
{
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &QTimer::timeout, this, &PersonalOperationsPageController::tick);
    m_timer.start();
    // Every load that ends, whichever started it, starts the countdown anew.
    connect(this, &ListPageController::stateChanged, this, [this] {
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
    Outcome<QList<Operation>> loaded = co_await settle(loadOperations(options));
    if (loaded.failure) {
        if (isForbidden(loaded.failure)) {
            m_timer.stop();
            m_noRights = true;
            emit countdownChanged();
        }
        std::rethrow_exception(loaded.failure);
    }
    QList<ListedRecord> records;
    records.reserve(loaded.value->size());
    for (const Operation &operation : *loaded.value)
        records << ListedRecord{Row{OperationsListBaseController::operationListLines(operation)}, QVariant::fromValue(operation)};
    co_return records;
}

QCoro::Task<void> PersonalOperationsPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, record.record}};
    const QVariant result = co_await uiPort().pushRoute(Routes::personalOperationEngines, arguments);
    page.check();
    if (result.toBool())
        co_await reloadList();
}

}  // namespace torvel
