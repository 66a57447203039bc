#pragma once

#include "json_params.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace torvel {

// A party of an operation: injured party, causer, owner or cost bearer.
struct OperationAddress {
    QString id;
    QString operationId;        // "idparent"
    QString title;              // "titel"
    QString salutation;         // "anrede"
    QString name2;              // first name or company
    QString name1;              // last name or department
    QString street;             // "strasse"
    QString houseNumber;        // "hausnummer"
    QString postalCode;         // "plz"
    QString city;               // "ort"
    QString remark;             // "bemerkung"
    bool injuredParty = false;  // "geschaedigter"
    bool owner = false;         // "eigentuemer"
    bool costBearer = false;    // "kostentraeger"
    bool causer = false;        // "verursacher"

    static OperationAddress fromJson(const QJsonObject &map);
    JsonParams toParams(bool createId = true) const;
    // Salutation, title, first and last name, the empty ones left out.
    QString name() const;
    // The labels of the set flags: "Geschädigter, Verursacher, Eigentümer, Kostenträger".
    QString addressType() const;
    bool operator==(const OperationAddress &other) const = default;
};

}  // namespace torvel

// Handed to the editor pages in their route arguments.
Q_DECLARE_METATYPE(torvel::OperationAddress)
