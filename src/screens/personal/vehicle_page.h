#pragma once

// The base of the registration pages of one vehicle of an operation: the route hands over the
// operation and the vehicle ("engine", an OperationEngine).

#include "list_page.h"
#include "operation_engine_model.h"

namespace torvel {

class VehicleListPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the registration pages of a vehicle")
    Q_PROPERTY(QVariant engine READ engineValue WRITE setEngine NOTIFY engineChanged)
public:
    const OperationEngine &engine() const { return m_engine; }
    QVariant engineValue() const { return QVariant::fromValue(m_engine); }
    // Takes an OperationEngine; anything else is ignored.
    void setEngine(const QVariant &engine);

signals:
    void engineChanged();

protected:
    using ListPageController::ListPageController;

private:
    OperationEngine m_engine;
};

}  // namespace torvel
