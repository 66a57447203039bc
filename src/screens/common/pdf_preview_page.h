#pragma once

// The preview of a PDF document inside the app (the operation report before it is closed or
// released): the route's "document" (the bytes) and "name" (the file name it is saved under,
// "Druckvorschau.pdf" when none is given). The view shows the pages with Qt's PDF module, which
// only the view's QML imports, so the module and its renderer load when the first preview
// opens. The bar button saves the document under its name and opens it in the system's viewer
// (printing, sharing). A document the view cannot show (damaged bytes, the module missing) is
// saved and opened there instead, with the error toast, and the page closes.

#include "launcher.h"
#include "page_controller.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>

namespace torvel {

class PdfPreviewPageController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    // The document as a file for the viewer: a copy of the bytes that lives as long as the page;
    // empty when the copy could not be written.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
public:
    static const QString defaultName;

    explicit PdfPreviewPageController(QObject *parent = nullptr);

    QString title() const override;
    QUrl source() const;
    const QByteArray &document() const { return m_document; }
    const QString &name() const { return m_name; }

    // The bar button: the document saved under its name and opened in the system's viewer.
    Q_INVOKABLE void openExternally() { launch(this, saveAndOpen()); }
    // The view cannot show the document: the system's viewer instead, once per page. It runs
    // after the view's current step (the page may be in the middle of being made).
    Q_INVOKABLE void showFailed();
    // The view's document: whether it could not be read, when the view was made and on each
    // change of its status. A failure that the next status takes back (the document is read
    // after all) is none; without the document's copy the view cannot show anything.
    Q_INVOKABLE void documentRead(bool failed);
    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> saveAndOpen();
    QCoro::Task<void> fallBack();

signals:
    void sourceChanged();

private:
    void received(const QVariantMap &arguments) override;

    QByteArray m_document;
    QString m_name;
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_failed = false;
    bool m_documentFailed = false;
};

}  // namespace torvel
