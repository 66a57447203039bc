#pragma once

// A note taken on an operation, kept in the local database; the same keys are its JSON form on
// the server.

#include "row_map.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvel {

struct LocalOperationLog {
    QString id;
    QString operationId;  // the local operation, or the server operation after a merge
    QDateTime created;
    QDateTime updated;
    QString headline;
    bool deleted = false;

    LocalOperationLog() = default;
    // updated is updateValue when given, otherwise created.
    LocalOperationLog(QDateTime created, QString headline, QString id, QString operationId, bool deleted = false,
                      std::optional<QDateTime> updateValue = std::nullopt);

    // "id", "operation_id", "created", "updated" (milliseconds), "headline", "deleted" (1 or 0).
    RowMap toMap() const;

    // Reads a database row or the server's JSON object (as a variant map): "created" and
    // "updated" as integers or texts of digits; throws ConversionError on a missing or wrong
    // value.
    static LocalOperationLog fromMap(const RowView &row);
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::LocalOperationLog)
