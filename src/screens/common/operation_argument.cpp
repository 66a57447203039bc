/*
 * Turns loosely typed route arguments into records by comparing exact meta types, without
 * converting. A missing key gives an invalid QVariant, which ends as no operation or an empty
 * list.
 */
#include "operation_argument.h"

namespace torvel {

using namespace Qt::StringLiterals;

std::optional<LocalOperation> readOperation(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<LocalOperation>())
        return value.value<LocalOperation>();
    if (value.metaType() == QMetaType::fromType<Operation>()) {
        LocalOperation copy;
        // Assigns through the base class, so the fields LocalOperation adds keep their defaults.
        static_cast<Operation &>(copy) = value.value<Operation>();
        copy.onlineId = copy.id;
        return copy;
    }
    return std::nullopt;
}

std::optional<LocalOperation> operationArgument(const QVariantMap &arguments)
{
    return readOperation(arguments.value(u"operation"_s));
}

QList<OperationEngine> enginesArgument(const QVariantMap &arguments)
{
    return listArgument<OperationEngine>(arguments, u"engines"_s);
}

}  // namespace torvel
