#pragma once

// The text of a note (LocalOperationLog), kept in the local database.

#include "row_map.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace torvel {

struct LocalOperationLogEntry {
    QString id;
    QString operationId;
    QString logId;  // the note's id
    QString title;
    QString content;

    // "id", "operation_id", "log_id", "title", "content".
    RowMap toMap() const;
    // The same keys, each a required text; throws ConversionError otherwise.
    static LocalOperationLogEntry fromMap(const RowView &row);
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::LocalOperationLogEntry)
