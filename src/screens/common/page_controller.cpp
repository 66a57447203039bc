/*
 * Holds a page's arguments and operation and keeps the title in step with both. setArguments
 * stores everything first, then calls received(), emits the signals and calls opened();
 * setOperation replaces the operation alone and calls neither hook.
 */
#include "page_controller.h"

#include "operation_argument.h"

namespace torvel {

PageController::PageController(QObject *parent, Opening opening) : QObject(parent), m_opening(opening)
{
    connect(this, &PageController::operationChanged, this, &PageController::titleChanged);
    connect(this, &PageController::argumentsChanged, this, &PageController::titleChanged);
}

void PageController::setArguments(const QVariantMap &arguments)
{
    // The first call counts even with an empty map; later ones then change and emit nothing.
    if (m_opened && m_opening == Opening::once)
        return;
    m_opened = true;
    m_arguments = arguments;
    const std::optional<LocalOperation> operation = operationArgument(arguments);
    // A map without a readable operation resets to an empty one instead of keeping the previous.
    m_operation = operation.value_or(LocalOperation());
    received(arguments);
    emit argumentsChanged();
    emit operationChanged();
    opened(arguments);
}

QVariantMap PageController::operationArguments() const
{
    return {{QStringLiteral("operation"), operationValue()}};
}

void PageController::setOperation(const QVariant &operation)
{
    if (std::optional<LocalOperation> read = readOperation(operation))
        setOperation(std::move(*read));
}

void PageController::setOperation(LocalOperation operation)
{
    m_operation = std::move(operation);
    emit operationChanged();
}

}  // namespace torvel
