#pragma once

#include "json_params.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace torvel {

using namespace Qt::StringLiterals;

// A material used at an operation.
struct OperationMaterial {
    QString id;
    QString operationId;          // "idparent", any value as text
    QString idNumber = u"-1"_s;   // "idnummer", any value as text; "-1" when absent
    QString idNumber1 = u"-1"_s;  // "idnummer1", likewise
    QString name;                 // "bezeichnung"
    QString group;                // "gruppe"
    QString description;          // "beschreibung"
    QString unit;                 // "einheit"
    double count = 0;             // "gesamtanzahl"

    static OperationMaterial fromJson(const QJsonObject &map);
    JsonParams toParams(bool createId = true) const;
    bool operator==(const OperationMaterial &other) const = default;
};

}  // namespace torvel

// Handed to the editor pages in their route arguments.
Q_DECLARE_METATYPE(torvel::OperationMaterial)
