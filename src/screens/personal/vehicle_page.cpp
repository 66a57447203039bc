/*
 * Takes the vehicle from a QVariant only when it holds exactly an OperationEngine, then announces
 * engine and title.
 */
#include "vehicle_page.h"

namespace torvel {

void VehicleListPageController::setEngine(const QVariant &engine)
{
    if (engine.metaType() != QMetaType::fromType<OperationEngine>())
        return;
    m_engine = engine.value<OperationEngine>();
    emit engineChanged();
    emit titleChanged();
}

}  // namespace torvel
