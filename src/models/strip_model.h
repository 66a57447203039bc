#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace torvel {

// An alarm loop that was triggered for an operation (read only).
struct Strip {
    QString id;
    QString name;         // "alarmschleife"
    QString description;  // "beschreibung"
    QDateTime dateTime;   // "datum" and "uhrzeit"; required

    static Strip fromJson(const QJsonObject &map);
    bool operator==(const Strip &other) const = default;
};

}  // namespace torvel
