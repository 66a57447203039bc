/*
 * Fetches values from JSON objects and throws ConversionError as soon as a key is missing or its
 * value has the wrong kind. The readers by key share two steps: requireKey finds the value or
 * reports the missing key, then the reader tests the kind and leaves through wrongKind if it
 * doesn't fit. Nothing is converted between kinds, so the text "5" is no integer here.
 */
#include "json_read.h"

#include "helpers/errors.h"

#include <cmath>

namespace json_read {

namespace {

// The path only serves the error text: path "a" and key "b" give "a -> b", an empty path gives
// "b".
QString keyName(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QStringLiteral(" -> ") + key;
}

// Only absence fails here. A key holding null is returned and then fails the caller's kind check.
QJsonValue requireKey(const QJsonObject &object, const QString &key, const QString &path)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw ConversionError(QStringLiteral("Schlüssel \"%1\" fehlt").arg(keyName(path, key)));
    return *it;
}

[[noreturn]] void wrongKind(const QString &path, const QString &key, const char *expected)
{
    // Both values go into one arg call, so a "%2" inside a key name isn't taken for a placeholder.
    throw ConversionError(QStringLiteral("Schlüssel \"%1\" ist kein %2").arg(keyName(path, key), QLatin1String(expected)));
}

}  // namespace

// For a value without a key of its own, such as a whole answer; name merely labels it in the
// error.
QJsonObject requireObject(const QJsonValue &value, const QString &name)
{
    if (!value.isObject())
        throw ConversionError(QStringLiteral("%1 ist kein JSON-Objekt").arg(name));
    return value.toObject();
}

QJsonObject requireObject(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = requireKey(object, key, path);
    if (!value.isObject())
        wrongKind(path, key, "Objekt");
    return value.toObject();
}

QJsonArray requireArray(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = requireKey(object, key, path);
    if (!value.isArray())
        wrongKind(path, key, "Array");
    return value.toArray();
}

QString requireText(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = requireKey(object, key, path);
    if (!value.isString())
        wrongKind(path, key, "Text");
    return value.toString();
}

qint64 requireInteger(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = requireKey(object, key, path);
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number || std::abs(number) > 9.0e15)
        wrongKind(path, key, "ganzzahliger Wert");
    return static_cast<qint64>(number);
}

QStringList requireTextList(const QJsonObject &object, const QString &key, const QString &path)
{
    QStringList texts;
    // An empty array gives an empty list; one element that is no text rejects the whole list, and
    // the error names the key, not the position.
    for (const QJsonValue &element : requireArray(object, key, path)) {
        if (!element.isString())
            wrongKind(path, key, "Liste von Texten");
        texts << element.toString();
    }
    return texts;
}

}  // namespace json_read
