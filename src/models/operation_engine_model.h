#pragma once

#include "json_params.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

// One vehicle deployed at an operation, with its status times. Ordered by radio call name.
struct OperationEngine {
    QString id;
    QString operationId;               // "idparent"
    QString engineId;                  // "idgeraet": the master-data Engine
    QString kind;                      // "art"
    QString type;                      // "typ"
    QString name;                      // "funkrufname": the radio call name; "Bereitschaft" is the standby
    std::optional<QDateTime> status3;  // departure
    std::optional<QDateTime> status2;  // end of deployment
    std::optional<QDateTime> status4;  // arrival at the scene
    std::optional<QDateTime> status1;  // start of the return trip
    QString duration = u"0:00"_s;      // "einsatzdauer", hours:minutes
    int crew = 0;                      // "besatzung": read as a number or a text of digits, written as a number

    // Throws ConversionError naming the offending key.
    static OperationEngine fromJson(const QJsonObject &map);
    // With createId a new identifier replaces id.
    JsonParams toParams(bool createId = true) const;
    QString toString() const;
    // Compares the radio call names by UTF-16 code units: negative, zero or positive.
    int compareTo(const OperationEngine &other) const;
    bool operator<(const OperationEngine &other) const { return compareTo(other) < 0; }
    bool operator==(const OperationEngine &other) const = default;
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::OperationEngine)
