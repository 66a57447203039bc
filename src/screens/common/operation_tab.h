#pragma once

// The base of the pages shown inside a page that holds tabs (NavigationTabPage): the holding
// page hands over the operation when it makes the page (a LocalOperation or an Operation; see
// operation_argument.h) and tells it whether it is in front. A reload of the ReloadNotifier that
// carries an operation replaces it.

#include "local_operation_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace torvel {

class OperationTabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the tab pages")
    Q_PROPERTY(QVariant operation READ operationValue WRITE setOperation NOTIFY operationChanged)
    // The page is in front: only then it takes commands and reloads.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit OperationTabController(QObject *parent = nullptr);

    const LocalOperation &operation() const { return m_operation; }
    QVariant operationValue() const { return QVariant::fromValue(m_operation); }
    // Takes an Operation or a LocalOperation; anything else is ignored.
    void setOperation(const QVariant &operation);

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void operationChanged();
    void activeChanged();

private:
    LocalOperation m_operation;
    bool m_active = false;
};

}  // namespace torvel
