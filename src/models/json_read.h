#pragma once

// Strict readers for JSON answers: each returns the value of a key when it has the expected kind
// and throws ConversionError naming the key otherwise.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace json_read {

QJsonObject requireObject(const QJsonValue &value, const QString &name);
QJsonObject requireObject(const QJsonObject &object, const QString &key, const QString &path = {});
QJsonArray requireArray(const QJsonObject &object, const QString &key, const QString &path = {});
QString requireText(const QJsonObject &object, const QString &key, const QString &path = {});
qint64 requireInteger(const QJsonObject &object, const QString &key, const QString &path = {});
QStringList requireTextList(const QJsonObject &object, const QString &key, const QString &path = {});

}  // namespace json_read
