/*
 * Shows the persons registered on one vehicle and changes these registrations. Each action waits
 * for a dialog, a sheet or another page, checks that this page may continue, and then updates the
 * list. A changed certificate replaces just the one row, while removing or adding persons loads
 * the whole list again. Rows are built in rowOf() for both loading and replacing, so they look the
 * same either way.
 */
#include "operation_personal_page.h"

#include "app_routing.h"
#include "list_buttons.h"
#include "page_action.h"
#include "personal_helper.h"
#include "personal_registration.h"
#include "record_writer.h"
#include "ui_port.h"

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

OperationPersonalPageController::OperationPersonalPageController(QObject *parent)
    // A failed load is logged by loadVehicleRegistrations.
    : VehicleListPageController({.loadingText = u"Personal laden..."_s, .loadingInPlace = true}, parent)
{
}

QString OperationPersonalPageController::title() const
{
    return u"Personal: "_s + engine().name + u": "_s + operation().title() + u" - Personalerfassung"_s;
}

// The icon depends on the operation as well as the registration and may be absent, in which case
// the row keeps just the markers of the list button.
Row OperationPersonalPageController::rowOf(const OperationPersonal &registration) const
{
    Row row = operationPersonalListButton(registration);
    if (const std::optional<RowListModel::Marker> icon = personalOperationButtonIcon(registration, operation()))
        row.markers << *icon;
    return row;
}

QCoro::Task<QList<ListPageController::ListedRecord>> OperationPersonalPageController::loadRecords(int)
{
    const QList<OperationPersonal> registrations = co_await loadVehicleRegistrations(operation().id, engine().id);
    co_return listedRecords(registrations, [this](const OperationPersonal &registration) { return rowOf(registration); });
}

QCoro::Task<void> OperationPersonalPageController::tapped(ListedRecord record)
{
    PageGuard page(this);
    // A working copy: the row on screen keeps its old state until the server has accepted the
    // change.
    OperationPersonal registration = record.record.value<OperationPersonal>();
    const bool confirmed = co_await uiPort().confirm(u"Arbeitgeberbescheinigung ändern?"_s,
                                                     u"Sind Sie sicher, dass Sie für "_s + registration.personName()
                                                         + u" die Arbeitgeberbescheinigung ändern möchten?"_s,
                                                     u"Nein"_s, u"Ja"_s);
    page.check();
    if (!confirmed)
        co_return;
    // Sends the opposite of the current state: a registration that requires a certificate sends
    // "0", one that doesn't sends "1".
    const QString flag = registration.certificateRequired ? u"0"_s : u"1"_s;
    const JsonParams body{{u"torvel_certificate_required"_s, flag}};
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operationPersonal, registration.id.value_or(QString()), body);
    const bool saved =
        co_await writeStep(u"Speichern..."_s, u"operation personal save 2"_s, u"Fehler beim Speichern"_s, std::move(patch));
    page.check();
    if (!saved)
        co_return;
    // Flipped only after the save succeeded, so the copy now agrees with the flag that was sent.
    registration.certificateRequired = !registration.certificateRequired;
    // Searched by id instead of a remembered position, because the list may have been reloaded
    // during the question or the save. If the registration is no longer listed, no row is replaced
    // and the success message still appears.
    const auto shown = std::find_if(records().begin(), records().end(), [&](const ListedRecord &r) {
        return r.record.value<OperationPersonal>().id == registration.id;
    });
    if (shown != records().end())
        replaceRecord(shown - records().begin(), ListedRecord{rowOf(registration), QVariant::fromValue(registration)});
    uiPort().showSuccess(u"Erfolgreich"_s);
}

// Follows the same order as tapped(): question, check, write, check. A declined question or a
// failed removal leaves the list untouched.
QCoro::Task<void> OperationPersonalPageController::pressedAndHeld(ListedRecord record)
{
    PageGuard page(this);
    const OperationPersonal registration = record.record.value<OperationPersonal>();
    const bool confirmed = co_await uiPort().confirm(u"Person löschen?"_s,
                                                     u"Sind Sie sicher, dass Sie "_s + registration.personName()
                                                         + u" vom Fahrzeug "_s + engine().name + u" entfernen möchten?"_s,
                                                     u"Abbrechen"_s, u"Löschen"_s);
    page.check();
    if (!confirmed)
        co_return;
    QCoro::Task<void> removal = removeRecord(URLType::operationPersonal, registration.id.value_or(QString()));
    const bool removed =
        co_await writeStep(u"Löschen..."_s, u"operation personal delete 1"_s, u"Fehler beim Löschen"_s, std::move(removal));
    page.check();
    if (!removed)
        co_return;
    uiPort().showSuccess(u"Erfolgreich"_s);
    co_await reloadList();
}

QCoro::Task<void> OperationPersonalPageController::addByTransponder()
{
    PageGuard page(this);
    const bool saved = co_await loadTransponder(operation(), engine());
    page.check();
    // False covers a dismissed sheet, a refusal, a declined question and a failed save; none of
    // them created a registration, so there is nothing new to load.
    if (saved)
        co_await reloadList();
}

QCoro::Task<void> OperationPersonalPageController::addFromMembers()
{
    PageGuard page(this);
    const QVariantMap arguments{{u"operation"_s, operationValue()}, {u"engine"_s, engineValue()}};
    co_await uiPort().pushRoute(Routes::personalOperationMembers, arguments);
    page.check();
    // Reloads without looking at a result from the pushed page, so the list is also fetched again
    // when the user comes back without having added anyone.
    co_await reloadList();
}

}  // namespace torvel
