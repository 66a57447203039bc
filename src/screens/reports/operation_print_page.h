#pragma once

// "Drucken und schließen": the operation report is made from the server's current data (off the
// user-interface thread) and shown in the preview (which saves it as "Druckvorschau.pdf" for the
// system's viewer); once the user is satisfied the operation is closed: the document goes to the
// server as the operation's report (signed by the user when asked), the employer certificates
// are sent and the local copy is removed. The page then returns true and the operation view
// closes.

#include "launcher.h"
#include "operation_engine_model.h"
#include "page_controller.h"

#include <QByteArray>

namespace torvel {

class OperationPrintPageController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    // A document was made on this page: the closing buttons are enabled.
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY documentChanged)
    // The user may sign the report.
    Q_PROPERTY(bool canSign READ canSign CONSTANT)
public:
    explicit OperationPrintPageController(QObject *parent = nullptr);

    QString title() const override;
    bool hasDocument() const { return !m_document.isEmpty(); }
    const QByteArray &document() const { return m_document; }
    bool canSign() const;

    // The view's actions "Drucken", "Einsatz abschließen" and "Einsatz abschließen und signieren".
    Q_INVOKABLE void printReport() { launch(this, printDocument()); }
    Q_INVOKABLE void closeOperation(bool sign) { launch(this, closeWith(sign)); }
    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> printDocument();
    QCoro::Task<void> closeWith(bool sign);

signals:
    void documentChanged();

private:
    void received(const QVariantMap &arguments) override;

    QList<OperationEngine> m_engines;
    QByteArray m_document;
};

}  // namespace torvel
