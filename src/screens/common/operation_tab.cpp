/*
 * Keeps the front flag and announces real changes only; setting the same value emits nothing.
 */
#include "operation_tab.h"

namespace torvel {

OperationTabController::OperationTabController(QObject *parent) : PageController(parent) {}

void OperationTabController::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

}  // namespace torvel
