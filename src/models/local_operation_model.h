#pragma once

// An operation kept in the local database: one created on this device, or the local copy of a
// server operation that the editing pages change.

#include "operation_model.h"
#include "row_map.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvel {

struct LocalOperation : Operation {
    bool isLocal = false;             // created on this device
    std::optional<QString> onlineId;  // the server operation this copy belongs to

    // The id of the server's operation: the copy's onlineId, else its own (a server Operation
    // read into a copy, or an operation the server does not know yet).
    QString serverId() const { return onlineId.value_or(id); }

    // The fields of the operation a local copy keeps (every one but the end, the e-mail and the
    // staff flag), without the copy's own isLocal and onlineId.
    static LocalOperation keptFields(const Operation &operation);

    // The row: "id", "online_id", "begin", "end_time", "is_local", "year", "number", "comment",
    // "report", "leader_first_name", "leader_last_name", "subcase", "subcase_number", "street",
    // "streetnumber", "city", "zip", "object_name", "comment2". Times are milliseconds since
    // 1970-01-01 UTC; no end is null.
    RowMap toMap() const;

    // Reads a row back; throws ConversionError naming the column when a required value is
    // missing or of the wrong kind.
    static LocalOperation fromMap(const RowView &row);
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::LocalOperation)
