#pragma once

// The base of every page controller (pages, tab pages, sheets): the arguments the page was
// opened with, the operation it works on and the title it shows.
//
// - arguments: the route's (or the sheet's) map. The operation is read from its "operation"
//   (operationArgument: a LocalOperation or a server Operation); a tab page is handed the
//   operation directly instead. A page that opens once (the forms) takes only the first map;
//   the others follow a later one.
// - title: what the page's title bar shows; a page declares it by overriding title() and emits
//   titleChanged when something else than the operation or the arguments changes it.
// - received() and opened() let a page read its arguments when they arrive: received() before
//   the change is announced, opened() after.
//
//     QString OperationPrintPageController::title() const
//     {
//         return u"Einsatz abschließen: "_s + operation().title() + u" - Dokumentation"_s;
//     }

#include "local_operation_model.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class PageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the page controllers")
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    // The operation the page works on: a LocalOperation (a server Operation is read into one).
    Q_PROPERTY(QVariant operation READ operationValue WRITE setOperation NOTIFY operationChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
public:
    const QVariantMap &arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);

    const LocalOperation &operation() const { return m_operation; }
    QVariant operationValue() const { return QVariant::fromValue(m_operation); }
    // Takes an Operation or a LocalOperation; anything else is ignored.
    void setOperation(const QVariant &operation);
    void setOperation(LocalOperation operation);

    // The arguments a page pushed from this one is opened with: {"operation": the operation}.
    QVariantMap operationArguments() const;

    // The title bar's text; empty for a page whose view names its own.
    virtual QString title() const { return QString(); }

signals:
    void argumentsChanged();
    void operationChanged();
    void titleChanged();

protected:
    enum class Opening { followsArguments, once };
    explicit PageController(QObject *parent, Opening opening = Opening::followsArguments);

    // The arguments arrived (and the operation was read from them), before and after the
    // change was announced.
    virtual void received(const QVariantMap &arguments) { Q_UNUSED(arguments) }
    virtual void opened(const QVariantMap &arguments) { Q_UNUSED(arguments) }

private:
    const Opening m_opening;
    bool m_opened = false;
    QVariantMap m_arguments;
    LocalOperation m_operation;
};

}  // namespace torvel
