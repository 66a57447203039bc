#pragma once

// The preview of a PDF document inside the app (the operation report before it is closed or
// released): the route's "document" (the bytes) and "name" (the file name it is saved under,
// "Druckvorschau.pdf" when none is given). The view shows the pages with the module
// Torvel.PdfPages, which only the view's QML imports, so the module and Qt's PDF renderer load
// when the first preview opens. The bar button saves the document under its name and opens it
// in the system's viewer (printing, sharing). A document the view cannot show (damaged bytes,
// the module missing) is saved and opened there instead, with the error toast, and the page
// closes.

#include "launcher.h"
#include "page_controller.h"

#include <QByteArray>
#include <QString>

namespace torvel {

class PdfPreviewPageController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray document READ document NOTIFY documentChanged)
public:
    static const QString defaultName;

    explicit PdfPreviewPageController(QObject *parent = nullptr);

    QString title() const override;
    const QByteArray &document() const { return m_document; }
    const QString &name() const { return m_name; }

    // The bar button: the document saved under its name and opened in the system's viewer.
    Q_INVOKABLE void openExternally() { launch(this, saveAndOpen()); }
    // The view cannot show the document: the system's viewer instead, once per page. It runs
    // after the view's current step (the page may be in the middle of being made).
    Q_INVOKABLE void showFailed();
    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> saveAndOpen();
    QCoro::Task<void> fallBack();

signals:
    void documentChanged();

private:
    void received(const QVariantMap &arguments) override;

    QByteArray m_document;
    QString m_name;
    bool m_failed = false;
};

// Pushes the preview with the document; the caller does not wait for the page to close.
void showPdfPreview(QByteArray document, QString name = PdfPreviewPageController::defaultName);

}  // namespace torvel
