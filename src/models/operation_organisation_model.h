#pragma once

#include "json_params.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace torvel {

// A supporting organisation, authority or company at an operation.
struct OperationOrganisation {
    QString id;
    QString operationId;    // "idparent"
    QString name;           // "organisation"
    QString contactPerson;  // "ansprechpartner"
    QString addition;       // "organisationzusatz"

    static OperationOrganisation fromJson(const QJsonObject &map);
    JsonParams toParams(bool createId = true) const;
    bool operator==(const OperationOrganisation &other) const = default;
};

}  // namespace torvel

// Handed to the editor pages in their route arguments.
Q_DECLARE_METATYPE(torvel::OperationOrganisation)
