#pragma once

// "Drucken und schließen": the operation report is made from the server's current data (off the
// user-interface thread), saved as "Druckvorschau.pdf" and opened; once the user is satisfied
// the operation is closed: the document goes to the server as the operation's report (signed by
// the user when asked), the employer certificates are sent and the local copy is removed. The
// page then returns true and the operation view closes.

#include "launcher.h"
#include "local_operation_model.h"
#include "operation_engine_model.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class OperationPrintPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    // A document was made on this page: the closing buttons are enabled.
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY documentChanged)
    // The user may sign the report.
    Q_PROPERTY(bool canSign READ canSign CONSTANT)
public:
    static const QString previewName;

    explicit OperationPrintPageController(QObject *parent = nullptr);

    const QVariantMap &arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    QString title() const;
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
    void argumentsChanged();
    void documentChanged();

private:
    QVariantMap m_arguments;
    LocalOperation m_operation;
    QList<OperationEngine> m_engines;
    QByteArray m_document;
};

}  // namespace torvel
