/*
 * Takes a document and its name from the route once, then saves and opens them on demand. The bar
 * button's path stays tied to the page and reports a failed save; the fallback path hands copies
 * to a task of its own, because it closes the page straight away.
 */
#include "pdf_preview_page.h"

#include "app_routing.h"
#include "file_helper.h"
#include "page_action.h"
#include "ui_port.h"

#include <QFileInfo>
#include <QTimer>

namespace torvel {

using namespace Qt::StringLiterals;

const QString PdfPreviewPageController::defaultName = u"Druckvorschau.pdf"_s;

namespace {

const QString showFailedText = u"Fehler beim Laden der Einsatzdaten"_s;

// Saved and opened with the system's viewer; outlives the page, which closes meanwhile.
QCoro::Task<void> saveAndOpenDocument(QByteArray document, QString name)
{
    QCoro::Task<QString> saving = saveAndOpenFile(std::move(document), std::move(name));
    co_await attempt(u"pdf preview 1"_s, std::move(saving));
}

QCoro::Task<void> pushPreview(QVariantMap arguments)
{
    co_await uiPort().pushRoute(Routes::pdfPreview, arguments);
}

}  // namespace

void showPdfPreview(QByteArray document, QString name)
{
    launch(pushPreview({{u"document"_s, std::move(document)}, {u"name"_s, std::move(name)}}));
}

PdfPreviewPageController::PdfPreviewPageController(QObject *parent) : PageController(parent, Opening::once) {}

void PdfPreviewPageController::received(const QVariantMap &arguments)
{
    m_document = arguments.value(u"document"_s).toByteArray();
    m_name = arguments.value(u"name"_s).toString();
    // Covers a missing name as well as an empty one, so saving has a file name.
    if (m_name.isEmpty())
        m_name = defaultName;
    emit documentChanged();
}

QString PdfPreviewPageController::title() const
{
    // Drops only the last suffix: "Bericht.v2.pdf" gives "Bericht.v2".
    return QFileInfo(m_name).completeBaseName();
}

QCoro::Task<void> PdfPreviewPageController::saveAndOpen()
{
    PageGuard page(this);
    QCoro::Task<QString> saving = saveAndOpenFile(m_document, m_name);
    const std::optional<QString> saved = co_await attempt(u"pdf preview 1"_s, std::move(saving));
    page.check();
    if (!saved)
        uiPort().showError(u"Fehler beim Speichern"_s);
}

void PdfPreviewPageController::showFailed()
{
    QTimer::singleShot(0, this, [this] { launch(this, fallBack()); });
}

QCoro::Task<void> PdfPreviewPageController::fallBack()
{
    if (m_failed)
        co_return;
    // Set before anything is launched, so a second report from the view neither saves again nor
    // pops another page.
    m_failed = true;
    // Launched without this and with its arguments by value, so the pop below cannot take the
    // bytes away.
    launch(saveAndOpenDocument(m_document, m_name));
    uiPort().showError(showFailedText);
    uiPort().pop();
}

}  // namespace torvel
