#pragma once

#include "json_params.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace torvel {

// The stored report document of a finished operation with the signatures of the user who
// finished it and of the reviewer.
struct OperationReport {
    QString id;
    QString operationId;                   // "operation_id"
    std::optional<QString> userSignId;     // "user_sign_id"
    std::optional<QString> userSignName;   // "user_sign_name"
    std::optional<QString> adminSignId;    // "admin_sign_id"
    std::optional<QString> adminSignName;  // "admin_sign_name"
    QByteArray report;                     // {"data": [byte values]}; required
    QString extension;                     // ".pdf"

    // The sign dates (ISO-8601 or null) and hashes (text or null) are checked, not kept.
    static OperationReport fromJson(const QJsonObject &map);
    // Always with a new identifier; absent values as null.
    JsonParams toParams() const;
    bool operator==(const OperationReport &other) const = default;
};

}  // namespace torvel
