#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace torvel {

// The signed-in user as the sign-in answer describes it.
struct User {
    QString id;
    QString name;
    QString accessToken;
    QDateTime tokenExpiry;  // local date-time
    QStringList permissions;

    // Reads the sign-in answer; every key is required with its type ("user" -> "groups" must be a
    // list too, although it is not kept). Throws ConversionError naming the offending key.
    static User fromJson(const QJsonValue &answer);
};

}  // namespace torvel
