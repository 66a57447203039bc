/*
 * Runs a sheet's confirmation: validate, ask for a refusal, then await the work while busy, ending
 * in finished or keptOpen. Cancelling and confirming again are ignored while busy.
 */
#include "sheet_controller.h"

#include "ui_port.h"

namespace torvel {

SheetController::SheetController(QList<FormField> fields, QObject *parent) : FormController(std::move(fields), parent) {}

void SheetController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void SheetController::cancel()
{
    if (!m_busy)
        emit finished(QVariant());
}

QCoro::Task<void> SheetController::submitSheet()
{
    if (m_busy)
        co_return;
    PageGuard sheet(this);
    if (!validate())
        co_return;
    if (const std::optional<QString> refused = refusal()) {
        if (!refused->isEmpty())
            uiPort().showError(*refused);
        co_return;
    }
    setBusy(true);
    const QString tag = failureTag();
    const std::optional<std::optional<QVariant>> outcome = co_await attempt(tag, work());
    sheet.check();
    setBusy(false);
    // The outer optional is empty when the attempt failed, the inner one when work() ended without
    // a value.
    if (!outcome) {
        uiPort().showError(failureText());
        emit keptOpen();
        co_return;
    }
    if (*outcome)
        emit finished(**outcome);
    else
        emit keptOpen();
}

}  // namespace torvel
