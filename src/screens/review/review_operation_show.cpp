/*
 * Loads the report of an operation under review and carries out the decision on it. loadReport()
 * fills m_report, which the caption, the preview and signing then read; m_loading tells "no
 * report" from "not there yet". decide() runs in a fixed order: refuse signing without a report,
 * ask for confirmation, patch the operation's status, then patch the signature onto the report if
 * wanted. The page pops only after every requested patch has succeeded.
 */
#include "review_operation_show.h"

#include "page_action.h"
#include "pdf_preview_page.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "ui_port.h"
#include "user_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// The text between "Sind Sie sicher, dass Sie diesen Einsatz " and "?".
QString actionText(bool release, bool sign)
{
    // With sign set, release is not looked at: (true, true) gives "signieren und freigeben
    // möchten", (true, false) gives "freigeben möchten".
    if (sign)
        return u"signieren und"_s + u" freigeben möchten"_s;
    return release ? u"freigeben möchten"_s : u"erneut öffnen möchten"_s;
}

}  // namespace

ReviewOperationShowController::ReviewOperationShowController(QObject *parent) : PageController(parent) {}

QString ReviewOperationShowController::title() const
{
    return u"Einsatz freigeben"_s;
}

QString ReviewOperationShowController::heading() const
{
    return u"Einsatz freigeben: "_s + operation().title();
}

QString ReviewOperationShowController::reportCaption() const
{
    if (m_report) {
        // A missing name and an empty one count the same: both give "Bericht nicht signiert",
        // while "Meyer" gives "Bericht von Meyer signiert".
        const QString signer = m_report->userSignName.value_or(QString());
        return u"Bericht "_s + (signer.isEmpty() ? u"nicht"_s : u"von "_s + signer) + u" signiert"_s;
    }
    if (m_loading == Loading::done)
        return u"Kein Bericht vorhanden"_s;
    return u"Bericht wird geladen..."_s;
}

QCoro::Task<void> ReviewOperationShowController::loadReport()
{
    PageGuard page(this);
    const QString id = operation().serverId();
    // loadRemoteReport logs its own failure.
    const std::optional<std::optional<OperationReport>> loaded = co_await attempt(QString(), loadRemoteReport(id));
    page.check();
    // Two levels of optional: the outer one is empty when the load failed, the inner one when the
    // load worked but the operation has no report.
    if (!loaded) {
        m_loading = Loading::failed;
        uiPort().showError(u"Fehler beim Laden des Berichts"_s);
        co_return;
    }
    // Both members are set before the signal, because reportCaption() and reportLoaded() read them
    // when it fires.
    m_loading = Loading::done;
    m_report = *loaded;
    emit reportChanged();
}

void ReviewOperationShowController::showReport()
{
    if (m_report)
        showPdfPreview(m_report->report);
}

QCoro::Task<void> ReviewOperationShowController::decide(bool release, bool sign)
{
    PageGuard page(this);
    // Checked before the question is asked, and it is what allows m_report to be dereferenced
    // further down.
    if (sign && !m_report) {
        uiPort().showError(u"Der Bericht ist nicht geladen und kann nicht signiert werden"_s);
        co_return;
    }
    const QString title = release ? u"Freigeben?"_s : u"Zurückweisen?"_s;
    const QString message = u"Sind Sie sicher, dass Sie diesen Einsatz "_s + actionText(release, sign) + u"?"_s;
    const bool confirmed = co_await uiPort().confirm(title, message, u"Nein"_s, u"Ja"_s);
    page.check();
    if (!confirmed)
        co_return;

    OverlayGuard overlay(u"Speichern..."_s);
    const QString id = operation().serverId();
    const JsonParams status{{u"torvel_status"_s, release ? u"3"_s : u"1"_s}};
    QCoro::Task<QJsonValue> changing = patchRecord(URLType::operations, id, status);
    const std::optional<QJsonValue> changed = co_await attempt(u"operation patch 1"_s, std::move(changing));
    page.check();
    // The overlay is dismissed before the error is shown, here and after the signature.
    if (!changed) {
        overlay.dismiss();
        uiPort().showError(u"Fehler beim Speichern"_s);
        co_return;
    }
    if (sign) {
        const std::optional<User> &user = currentUser();
        const JsonParams signature{{u"admin_sign_id"_s, user ? user->id : QString()},
                                   {u"admin_sign_name"_s, user ? user->name : QString()}};
        const QString reportId = m_report->id;
        QCoro::Task<QJsonValue> signing = patchRecord(URLType::operationReports, reportId, signature);
        const std::optional<QJsonValue> signed_ = co_await attempt(u"operation report save 2"_s, std::move(signing));
        page.check();
        if (!signed_) {
            overlay.dismiss();
            uiPort().showError(u"Fehler beim Upload zum Server"_s);
            co_return;
        }
    }
    overlay.dismiss();
    uiPort().pop(true);
}

}  // namespace torvel
