#pragma once

#include "json_params.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace torvel {

// A file attached to an operation. A listing that selects only some keys leaves the times and
// the content absent.
struct OperationFile {
    QString id;
    QString operationId;               // "operation_id", any value as text ("null" when absent)
    QString documentId;                // "document_id", likewise
    std::optional<QString> messageId;  // "message_id"
    QString title;                     // any value as text
    QString extension;                 // ".pdf"
    std::optional<QDateTime> created;  // milliseconds since 1970 (integer or digits), local time
    std::optional<QDateTime> updated;
    std::optional<QByteArray> content;  // {"data": [byte values]}

    static OperationFile fromJson(const QJsonObject &map);
    // The body of a save; keeps id (no new identifier) and leaves "document_id" out.
    JsonParams toMap() const;
    QString toString() const;
    bool operator==(const OperationFile &other) const = default;
};

}  // namespace torvel
