#pragma once

// Strict readers for JSON answers: each returns the value of a key when it has the expected kind
// and throws ConversionError naming the key otherwise.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

namespace json_read {

QJsonObject requireObject(const QJsonValue &value, const QString &name);
QJsonObject requireObject(const QJsonObject &object, const QString &key, const QString &path = {});
QJsonArray requireArray(const QJsonObject &object, const QString &key, const QString &path = {});
QString requireText(const QJsonObject &object, const QString &key, const QString &path = {});
qint64 requireInteger(const QJsonObject &object, const QString &key, const QString &path = {});
QStringList requireTextList(const QJsonObject &object, const QString &key, const QString &path = {});

// Text or empty: a text is used, an absent key or null gives "", any other kind fails.
QString textOrEmpty(const QJsonObject &object, const QString &key);
// A text, or nothing for an absent key or null; any other kind fails.
std::optional<QString> optionalText(const QJsonObject &object, const QString &key);
// Any value as text: the ordinary text form whatever the kind (1 -> "1", 2.5 -> "2.5",
// true -> "true"); an absent key or null gives nullText.
QString anyValueAsText(const QJsonObject &object, const QString &key, const QString &nullText = u"null"_s);
// A JSON integer, or fallback for an absent key or null; any other kind (a fraction, a text) fails.
qint64 integerOr(const QJsonObject &object, const QString &key, qint64 fallback);
// A "J" flag: yes exactly for the text "J", no for anything else.
bool flagJ(const QJsonObject &object, const QString &key);
// Byte content: an object whose "data" holds byte values 0 to 255. Required, or nothing for an
// absent key or null with optionalBytes.
QByteArray requireBytes(const QJsonObject &object, const QString &key);
std::optional<QByteArray> optionalBytes(const QJsonObject &object, const QString &key);

// A required count: a JSON number that is a whole number from 0 on, or a text of decimal digits
// only ("3", "012"). A sign, blanks, an empty text, a fraction, any other kind or a value beyond
// int fail.
int requireCount(const QJsonObject &object, const QString &key);
// A decimal number: the value's text form (fallback for an absent key or null) must be a number
// with a point ("2.5", "3", "-0.5", "1e+21"); a comma, blanks or other text fail.
double decimalOr(const QJsonObject &object, const QString &key, double fallback);
// Milliseconds since 1970-01-01 UTC as a JSON integer or a text of digits, as a local
// date-time; nothing for an absent key or null; any other value fails.
std::optional<QDateTime> optionalEpochMilliseconds(const QJsonObject &object, const QString &key);
// An ISO-8601 date-time text, or nothing for an absent key or null; another kind or an
// unreadable text fails.
std::optional<QDateTime> optionalIsoDateTime(const QJsonObject &object, const QString &key);
// A flag that is yes exactly for the JSON number 1 (the text "1" is no).
bool flagOne(const QJsonObject &object, const QString &key);
// A flag that is yes for the number 1 and for the text "1", which some writers send.
bool flagOneOrText(const QJsonObject &object, const QString &key);

// The text form of a JSON value as "any value as text" writes it.
QString valueText(const QJsonValue &value);

}  // namespace json_read

}  // namespace torvel
