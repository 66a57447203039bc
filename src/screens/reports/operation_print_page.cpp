/*
 * Draws the operation's report as a PDF and, after a confirmation, closes the operation with it.
 * printDocument() leaves the bytes in m_document and closeWith() uploads exactly those, so a print
 * has to succeed first. The upload comes before the mail and the removal of the local copy, so a
 * failed upload leaves the operation open and can be repeated.
 */
#include "operation_print_page.h"

#include "local_database_helper.h"
#include "operation_argument.h"
#include "operation_report_model.h"
#include "pdf_preview_page.h"
#include "operations_helper.h"
#include "page_action.h"
#include "pdf_documents.h"
#include "personal_certificates.h"
#include "record_writer.h"
#include "ui_port.h"
#include "user_helper.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

const QString loadFailed = u"Fehler beim Laden der Einsatzdaten"_s;

QCoro::Task<void> postReport(JsonParams body)
{
    co_await postRecord(URLType::operationReports, std::move(body));
}

}  // namespace

OperationPrintPageController::OperationPrintPageController(QObject *parent) : PageController(parent) {}

void OperationPrintPageController::received(const QVariantMap &arguments)
{
    // The vehicles come from the page that opened this one; only the operation itself is loaded
    // again for printing.
    m_engines = enginesArgument(arguments);
}

QString OperationPrintPageController::title() const
{
    return u"Einsatz abschließen: "_s + operation().title() + u" - Dokumentation"_s;
}

bool OperationPrintPageController::canSign() const
{
    return userAccessCheck(u"operations"_s, u"sign"_s);
}

QCoro::Task<void> OperationPrintPageController::printDocument()
{
    PageGuard page(this);
    OverlayGuard overlay(u"PDF erstellen..."_s);
    const QString id = operation().serverId();
    const std::optional<std::optional<ReportOperation>> loaded = co_await attempt(u"operation print 1"_s, loadReportOperation(id));
    page.check();
    // The outer optional is empty when loading failed, the inner one when no operation was found;
    // both end with the same message.
    if (!loaded || !*loaded) {
        overlay.dismiss();
        uiPort().showError(loadFailed);
        co_return;
    }
    QCoro::Task<QByteArray> drawing = operationReportPdfOnWorker(m_engines, **loaded);
    const std::optional<QByteArray> drawn = co_await attempt(u"operation print 1"_s, std::move(drawing));
    page.check();
    overlay.dismiss();
    if (!drawn) {
        uiPort().showError(loadFailed);
        co_return;
    }
    // Replaced only after a successful drawing, so a failed second print keeps the earlier
    // document for closing.
    m_document = *drawn;
    emit documentChanged();
    // An empty drawing has already been announced, which makes hasDocument() false; there is
    // nothing to preview.
    if (m_document.isEmpty())
        co_return;
    uiPort().showSuccess(u"Erstellt, PDF wird aufgerufen..."_s);
    showPdfPreview(m_document);
}

QCoro::Task<void> OperationPrintPageController::closeWith(bool sign)
{
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(
        u"Einsatz abschließen"_s,
        u"Haben Sie Ihren Ausdruck geprüft und möchten Sie den Einsatz nun abschließen? Eine weitere Veränderung der Daten und ein erneuter Druck sind dann über Ihr Gerät nicht mehr möglich."_s,
        u"Nein, Abbrechen"_s, u"Ja, Einsatz abschließen"_s);
    page.check();
    if (!confirmed)
        co_return;
    if (m_document.isEmpty()) {
        uiPort().showError(u"Kein Ausdruck erstellt"_s);
        co_return;
    }
    OverlayGuard overlay(u"Speichern..."_s);
    const QString onlineId = operation().serverId();
    OperationReport report;
    report.operationId = onlineId;
    if (sign && currentUser()) {
        report.userSignId = currentUser()->id;
        report.userSignName = currentUser()->name;
    }
    report.report = m_document;
    report.extension = u".pdf"_s;
    QCoro::Task<void> upload = postReport(report.toParams());
    const bool uploaded = co_await attempt(u"operation report save 1"_s, std::move(upload));
    page.check();
    if (!uploaded) {
        overlay.dismiss();
        uiPort().showError(u"Fehler beim Upload zum Server"_s);
        co_return;
    }
    Operation closed = operation();
    // The mail gets the server's id, while the local copy below is deleted by the id the page's
    // operation carries.
    closed.id = onlineId;
    co_await savePersonalMail(closed);
    const QString localId = operation().id;
    // The outcome is ignored on purpose: the report is already on the server, so the page closes
    // even if the local copy could not be removed.
    co_await attempt(u"operation close 1"_s, deleteLocalOperation(localId));
    page.check();
    overlay.dismiss();
    uiPort().showSuccess(u"Erfolgreich gespeichert"_s);
    // The operation view waits for this value and closes itself when it gets one.
    uiPort().pop(true);
}

}  // namespace torvel
