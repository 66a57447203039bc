#pragma once

#include "json_params.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace torvel {

// A message of an operation or of a staff operation.
struct Message {
    QString id;
    QString operationId;  // "idparent"
    int type = 1;         // "torvel_type"; names in message_type_helper
    QString sender;       // "absender"
    QString receiver;     // "torvel_receiver"
    QString subject;      // "torvel_subject"
    QString message;      // "lagemeldung": the message text
    QDateTime dateTime;   // "datum" and "uhrzeit"; required

    static Message fromJson(const QJsonObject &map);
    // Always with a new identifier; the time comes before the date.
    JsonParams toParams() const;
    bool operator==(const Message &other) const = default;
};

}  // namespace torvel
