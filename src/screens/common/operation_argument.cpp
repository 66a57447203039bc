/*
 * Reads an operation or a list of vehicles out of a QVariant by comparing its meta type, without
 * trying a conversion. A missing key gives an invalid value, which ends as no operation or as an
 * empty list.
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
        // Assigns just the Operation part; what LocalOperation adds keeps its default, apart from
        // onlineId, which is set next.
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
    const QVariant value = arguments.value(u"engines"_s);
    if (value.metaType() == QMetaType::fromType<QList<OperationEngine>>())
        return value.value<QList<OperationEngine>>();
    QList<OperationEngine> engines;
    for (const QVariant &entry : value.toList()) {
        if (entry.metaType() == QMetaType::fromType<OperationEngine>())
            engines << entry.value<OperationEngine>();
    }
    return engines;
}

}  // namespace torvel
