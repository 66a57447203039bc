/*
 * Lists the vehicles of one operation and can close the operation's registration. A tap pushes the
 * page of the vehicle's persons, while closing runs through a question, a patch of the status and
 * the return to the opener, each step depending on the one before.
 */
#include "operation_engines_page.h"

#include "app_routing.h"
#include "list_buttons.h"
#include "operation_model.h"
#include "page_action.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "ui_port.h"
#include "user_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

OperationEnginesPageController::OperationEnginesPageController(QObject *parent)
    : ListPageController({.loadingText = u"Fahrzeuge laden..."_s, .loadingInPlace = true}, parent)
{
}

QString OperationEnginesPageController::title() const
{
    return u"Fahrzeuge: "_s + operation().title() + u" - Personalerfassung"_s;
}

// Needs the patch right on operations, the same kind of record that closeAndReturn() patches.
bool OperationEnginesPageController::canClose() const
{
    return userAccessCheck(u"operations"_s, u"patch"_s);
}

QCoro::Task<QList<ListPageController::ListedRecord>> OperationEnginesPageController::loadRecords(int)
{
    // A failed load shows no vehicles; loadRemoteOperationEngines has logged it.
    const std::optional<QList<OperationEngine>> engines = co_await attempt(QString(), loadRemoteOperationEngines(operation().id));
    co_return listedRecords(engines.value_or(QList<OperationEngine>()),
                            [](const OperationEngine &engine) { return enginesListButton(engine, false); });
}

QCoro::Task<void> OperationEnginesPageController::tapped(ListedRecord record)
{
    // The listed record already holds the vehicle as a QVariant, so it is passed on without
    // conversion.
    const QVariantMap arguments{{u"operation"_s, operationValue()}, {u"engine"_s, record.record}};
    co_await uiPort().pushRoute(Routes::personalOperationPersonal, arguments);
}

QCoro::Task<void> OperationEnginesPageController::closeAndReturn()
{
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(
        u"Einsatz sperren"_s,
        u"Sind Sie sicher, dass Sie die Personalerfassung beenden möchten? Es können dann keine weiteren Kräfte mehr zum Einsatz hinzugefügt werden."_s,
        u"Nein, Abbrechen"_s, u"Erfassung abschließen"_s);
    // The question can stay open for any length of time, so the page is checked after this wait
    // and again after the write, before the coroutine goes on.
    page.check();
    if (!confirmed)
        co_return;
    const JsonParams body{{u"torvel_status"_s, operationStatus(OperationState::personalClosed)}};
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operations, operation().id, body);
    // A QCoro task can be moved but not copied, so writeStep takes over the patch here. A false
    // result ends the method with the page still open.
    const bool closed =
        co_await writeStep(u"Wird abgeschlossen..."_s, QString(), u"Fehler beim Beenden der Erfassung"_s, std::move(patch));
    page.check();
    if (!closed)
        co_return;
    uiPort().showSuccess(u"Erfassung abgeschlossen"_s);
    // Popping with true makes PersonalOperationsPageController::tapped() reload its list; it comes
    // last because it leaves this page.
    uiPort().pop(true);
}

}  // namespace torvel
