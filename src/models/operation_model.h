#pragma once

// One operation (incident) as the server keeps it, with the status values it passes through.

#include "json_params.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace torvel {

struct LocalOperation;

enum class OperationState { open, personalClosed, reportWritten, reviewed, readyForAccounting, accounted };

QString toString(OperationState state);         // "OperationState.open", ...
QString operationStatus(OperationState state);  // the wire value "0".."5" of "torvel_status"

struct Operation {
    QString id;
    QDateTime begin;
    std::optional<QDateTime> end;
    int year = 0;
    int number = 0;
    QString comment;   // the alarm message
    QString comment2;  // the site's district key
    QString report;    // the written report
    QString leaderFirstName;
    QString leaderLastName;
    QString objectName;
    QString subcase;        // alarm keyword
    QString subcaseNumber;  // alarm abbreviation
    QString street;
    QString streetNumber;
    QString city;
    QString zip;
    QString torvelEmail;
    bool taskForce = false;  // not read from the server

    // Throws ConversionError naming the key when "id" or "ebeginndate" is missing or a key holds
    // a value of the wrong kind.
    static Operation fromJson(const QJsonObject &json);

    QString fullNumber() const;  // "2024/007"
    QString title() const;       // "2024/007: Brand Wohnung"

    // The body that creates the operation on the server, with a new identifier.
    JsonParams toParams() const;

    // The local copy of this server operation (models/local_operation_model.h): same identifier,
    // kept as its server identifier, not created on the device, no end, no e-mail, no staff flag.
    LocalOperation createLocalOperation() const;
};

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::Operation)
