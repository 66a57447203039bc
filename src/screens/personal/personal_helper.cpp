/*
 * Takes a person from selection to a saved registration. loadTransponder() only finds the person
 * and then joins the path of selectUserDetails(), which asks for the function, checks the existing
 * registrations and calls savePersonal(). The saving overlay is passed along this path and taken
 * down before a message or question appears. The result is true only when the post succeeded, and
 * callers use it to decide whether to refresh.
 */
#include "personal_helper.h"

#include "awaited_result.h"
#include "function_choice.h"
#include "json_params.h"
#include "launcher.h"
#include "page_action.h"
#include "personal_registration.h"
#include "record_writer.h"
#include "ui_port.h"

#include <QUrl>
#include <QVariantMap>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QUrl functionSheet(u"qrc:/Torvel/screens/personal/PersonalFunctionCertificateSheet.qml"_s);
const QUrl transponderSheet(u"qrc:/Torvel/screens/personal/TransponderSheet.qml"_s);
const QString savingText = u"Speichern..."_s;
const QString saveFailed = u"Fehler beim Speichern"_s;

// Drops the answer of postRecord, leaving a task without a value, for which attempt() reports
// plain success or failure. The body is taken by value so that it lives as long as the coroutine.
QCoro::Task<void> postRegistration(JsonParams body)
{
    co_await postRecord(URLType::operationPersonal, std::move(body));
}

}  // namespace

QCoro::Task<bool> selectUserDetails(Personal person, LocalOperation operation, OperationEngine engine)
{
    const QVariantMap arguments{{u"person"_s, QVariant::fromValue(person)},
                                {u"operation"_s, QVariant::fromValue(operation)},
                                {u"engine"_s, QVariant::fromValue(engine)}};
    const std::optional<FunctionChoice> choice = co_await sheetResult<FunctionChoice>(functionSheet, arguments);
    if (!choice)
        co_return false;
    const bool certificate = choice->certificate;

    OverlayGuard overlay = OverlayGuard::joining(savingText);
    const QString unlogged;  // loadRegistrationsForCheck logs its own failure
    const std::optional<QList<OperationPersonal>> registrations =
        co_await attempt(unlogged, loadRegistrationsForCheck(operation.id));
    // A failed load differs from an empty list: with an empty list the decision is still made, but
    // without a list conflicts cannot be checked, so nothing is saved.
    if (!registrations) {
        overlay.dismiss();
        uiPort().showError(saveFailed);
        co_return false;
    }
    const RegistrationDecision decision = decideRegistration(*registrations, person, engine, choice->function);
    // Anything but a plain save needs the user, so the overlay goes first. A refusal ends here
    // after its alert; the remaining case goes on to the save only when the question is answered
    // with "Ja".
    if (decision.kind != RegistrationDecision::save) {
        overlay.dismiss();
        if (decision.kind == RegistrationDecision::refuse) {
            co_await uiPort().myAlertDialog(false, u"Fehler"_s, decision.text);
            co_return false;
        }
        const bool confirmed = co_await uiPort().confirm(u"Funktion vorhanden"_s, decision.text, u"Nein"_s, u"Ja"_s);
        if (!confirmed)
            co_return false;
    }
    // Saving shows "Speichern..." again after a question, or takes on the overlay of the check.
    overlay.handOver();
    // Passes the function from the decision, not the one chosen in the sheet, so
    // decideRegistration() has the last word on what is stored.
    const bool saved = co_await savePersonal(person, engine, operation, decision.function, certificate);
    co_return saved;
}

// All parameters are taken by value, since a coroutine may outlive the caller's variables while it
// is suspended.
QCoro::Task<bool> savePersonal(Personal person, OperationEngine engine, LocalOperation operation, QString function,
                               bool certificateRequired)
{
    OverlayGuard overlay = OverlayGuard::joining(savingText);
    const OperationPersonal registration = newRegistration(person, engine, operation.id, function, certificateRequired);
    QCoro::Task<void> post = postRegistration(registration.toParams());
    const bool saved = co_await attempt(u"operation personal save 1"_s, std::move(post));
    overlay.dismiss();
    if (saved)
        uiPort().showSuccess(u"Erfolgreich"_s);
    else
        uiPort().showError(saveFailed);
    co_return saved;
}

QCoro::Task<bool> loadTransponder(LocalOperation operation, OperationEngine engine)
{
    const QVariantMap noArguments;
    const std::optional<Personal> found = co_await sheetResult<Personal>(transponderSheet, noArguments);
    if (!found)
        co_return false;
    // The person came from a transponder, but the function sheet and all checks still apply.
    const bool saved = co_await selectUserDetails(*found, std::move(operation), std::move(engine));
    co_return saved;
}

}  // namespace torvel
