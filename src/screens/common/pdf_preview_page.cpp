#include "pdf_preview_page.h"

#include "debug_helper.h"
#include "file_helper.h"
#include "page_action.h"
#include "ui_port.h"

#include <QDir>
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

}  // namespace

PdfPreviewPageController::PdfPreviewPageController(QObject *parent) : PageController(parent, Opening::once) {}

void PdfPreviewPageController::received(const QVariantMap &arguments)
{
    m_document = arguments.value(u"document"_s).toByteArray();
    m_name = arguments.value(u"name"_s).toString();
    if (m_name.isEmpty())
        m_name = defaultName;
    // The viewer reads a file: a private copy in the temporary folder, removed with the page.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/torvel-preview-XXXXXX.pdf"_s);
    if (file->open() && file->write(m_document) == m_document.size() && file->flush()) {
        file->close();
        m_file = std::move(file);
    } else {
        addLogMessage(u"pdf preview 2"_s, file->errorString());
        m_file.reset();
    }
    emit sourceChanged();
}

QString PdfPreviewPageController::title() const
{
    return QFileInfo(m_name).completeBaseName();
}

QUrl PdfPreviewPageController::source() const
{
    return m_file ? QUrl::fromLocalFile(m_file->fileName()) : QUrl();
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

void PdfPreviewPageController::documentRead(bool failed)
{
    m_documentFailed = failed || !m_file;
    if (m_documentFailed)
        QTimer::singleShot(0, this, [this] {
            if (m_documentFailed)
                launch(this, fallBack());
        });
}

QCoro::Task<void> PdfPreviewPageController::fallBack()
{
    if (m_failed)
        co_return;
    m_failed = true;
    launch(saveAndOpenDocument(m_document, m_name));
    uiPort().showError(showFailedText);
    uiPort().pop();
}

}  // namespace torvel
