/*
 * Keeps a tab page's operation and its in-front flag, and lets the holding page and the reload
 * notification both change the operation through setOperation.
 */
#include "operation_tab.h"

#include "notifiers.h"
#include "operation_argument.h"

namespace torvel {

OperationTabController::OperationTabController(QObject *parent) : QObject(parent)
{
    connect(&reloadNotifier(), &ReloadNotifier::notified, this, [this] { setOperation(reloadNotifier().operation()); });
}

void OperationTabController::setOperation(const QVariant &operation)
{
    const std::optional<LocalOperation> read = readOperation(operation);
    // A notification without a readable operation ends here, so the current one stays.
    if (!read)
        return;
    m_operation = *read;
    emit operationChanged();
}

void OperationTabController::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

}  // namespace torvel
