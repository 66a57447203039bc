#pragma once

// The operation a page works on, however it was handed over: the documentation pages pass the
// local copy (LocalOperation), the personnel, accounting and review pages the server's
// Operation. Both are read into a LocalOperation; a server Operation becomes a copy that is not
// local, whose onlineId is its id, with every field it carries (the e-mail and the staff flag
// included). Anything else is no operation.

#include "local_operation_model.h"
#include "operation_engine_model.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace torvel {

std::optional<LocalOperation> readOperation(const QVariant &value);

// The "operation" of a route's arguments.
std::optional<LocalOperation> operationArgument(const QVariantMap &arguments);

// A list of records under key in a route's arguments: the list as the pushing page gave it, or
// as it comes back from QML (a list of single records). Entries of another kind are left out.
template<typename Record>
QList<Record> listArgument(const QVariantMap &arguments, const QString &key)
{
    const QVariant value = arguments.value(key);
    if (value.metaType() == QMetaType::fromType<QList<Record>>())
        return value.value<QList<Record>>();
    QList<Record> records;
    for (const QVariant &entry : value.toList()) {
        if (entry.metaType() == QMetaType::fromType<Record>())
            records << entry.value<Record>();
    }
    return records;
}

// The "engines" of a route's arguments.
QList<OperationEngine> enginesArgument(const QVariantMap &arguments);

}  // namespace torvel
