#pragma once

// The operation a page works on, however it was handed over: the documentation pages pass the
// local copy (LocalOperation), the personnel, accounting and review pages the server's
// Operation. Both are read into a LocalOperation; a server Operation becomes a copy that is not
// local, whose onlineId is its id, with every field it carries (the e-mail and the staff flag
// included). Anything else is no operation.

#include "local_operation_model.h"
#include "operation_engine_model.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace torvel {

std::optional<LocalOperation> readOperation(const QVariant &value);

// The "operation" of a route's arguments.
std::optional<LocalOperation> operationArgument(const QVariantMap &arguments);

// The "engines" of a route's arguments: the list as the pushing page gave it, or as it comes
// back from QML (a list of single vehicles). Entries of another kind are left out.
QList<OperationEngine> enginesArgument(const QVariantMap &arguments);

}  // namespace torvel
