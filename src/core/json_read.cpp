/*
 * Reads typed values out of JSON objects and reports a mismatch as a ConversionError. The require
 * functions fetch through requireKey, which fails on an absent key, and then check the kind. The
 * optional and fallback readers look the key up themselves, treat absent and null alike, and check
 * only what is left, partly by calling the require functions. valueText is the shared text form,
 * used for output and for parsing decimals. The flag readers never throw.
 */
#include "json_read.h"

#include "errors.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace torvel {

using namespace Qt::StringLiterals;

namespace json_read {

namespace {

QString keyName(const QString &path, const QString &key)
{
    // The path names the enclosing key, so messages read "outer -> inner".
    return path.isEmpty() ? key : path + u" -> "_s + key;
}

QJsonValue requireKey(const QJsonObject &object, const QString &key, const QString &path)
{
    // Only an absent key fails here; a null is returned and then fails the caller's kind check.
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw ConversionError(u"Schlüssel \"%1\" fehlt"_s.arg(keyName(path, key)));
    return *it;
}

[[noreturn]] void wrongKind(const QString &path, const QString &key, const char *expected)
{
    throw ConversionError(u"Schlüssel \"%1\" ist kein %2"_s.arg(keyName(path, key), QLatin1String(expected)));
}

}  // namespace

QJsonObject requireObject(const QJsonValue &value, const QString &name)
{
    if (!value.isObject())
        throw ConversionError(u"%1 ist kein JSON-Objekt"_s.arg(name));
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
    for (const QJsonValue &element : requireArray(object, key, path)) {
        // One element of another kind fails the whole list; an empty list is accepted.
        if (!element.isString())
            wrongKind(path, key, "Liste von Texten");
        texts << element.toString();
    }
    return texts;
}

QString textOrEmpty(const QJsonObject &object, const QString &key)
{
    return optionalText(object, key).value_or(QString());
}

std::optional<QString> optionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongKind({}, key, "Text");
    return value.toString();
}

QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are written without point or exponent, so 3.0 gives "3". The bound keeps
        // the cast to qint64 exact.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        // 17 significant digits identify a double uniquely, at the price of longer texts: 2.5
        // stays "2.5", but 0.1 gives "0.10000000000000001". Large whole numbers land here too,
        // such as "1e+21".
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Null and undefined.
    default:
        return u"null"_s;
    }
}

QString anyValueAsText(const QJsonObject &object, const QString &key, const QString &nullText)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() || value.isNull() ? nullText : valueText(value);
}

qint64 integerOr(const QJsonObject &object, const QString &key, qint64 fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    // Fetches the key again to apply the integer check and its error text.
    return requireInteger(object, key);
}

bool flagJ(const QJsonObject &object, const QString &key)
{
    // An absent key gives Undefined, which differs from the text "J".
    return object.value(key) == QJsonValue(u"J"_s);
}

std::optional<QByteArray> optionalBytes(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        wrongKind({}, key, "Objekt mit \"data\"");
    // The key is passed as the path, so an error inside names "key -> data".
    const QJsonArray data = requireArray(value.toObject(), u"data"_s, key);
    QByteArray bytes;
    bytes.reserve(data.size());
    for (const QJsonValue &element : data) {
        // An element that is no number becomes -1 and is rejected with the values outside 0 to
        // 255.
        const double byte = element.toDouble(-1);
        if (!element.isDouble() || byte < 0 || byte > 255 || std::trunc(byte) != byte)
            wrongKind(key, u"data"_s, "Liste von Bytewerten");
        // Going through unsigned char keeps the bit pattern for values above 127: 200 is stored as
        // 0xC8.
        bytes.append(static_cast<char>(static_cast<unsigned char>(byte)));
    }
    return bytes;
}

QByteArray requireBytes(const QJsonObject &object, const QString &key)
{
    std::optional<QByteArray> bytes = optionalBytes(object, key);
    // A null value ends up here as well and is reported as missing.
    if (!bytes)
        throw ConversionError(u"Schlüssel \"%1\" fehlt"_s.arg(key));
    return *bytes;
}

int requireCount(const QJsonObject &object, const QString &key)
{
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    const QJsonValue value = requireKey(object, key, QString());
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The upper bound must be checked before the conversion, because converting a double
        // beyond int is undefined behaviour.
        if (std::trunc(number) != number || number < 0 || number > std::numeric_limits<int>::max())
            throw ConversionError(u"Schlüssel \"%1\" ist keine Anzahl: %2"_s.arg(key, valueText(value)));
        return int(number);
    }
    if (!value.isString())
        wrongKind(QString(), key, "Text oder Zahl");
    const QString text = value.toString();
    bool ok = false;
    const int number = text.toInt(&ok);
    // Both tests are needed: toInt() would accept "+5", which the pattern refuses, while
    // "99999999999" fits the pattern but overflows int. "012" is read in base 10 and gives 12.
    if (!digits.match(text).hasMatch() || !ok)
        throw ConversionError(u"Schlüssel \"%1\" ist keine Ziffernfolge: \"%2\""_s.arg(key, text));
    return number;
}

double decimalOr(const QJsonObject &object, const QString &key, double fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    // QString::toDouble alone would also take blanks, "nan" and "inf".
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    // Numbers and texts share one path through their text form; true becomes "true" and fails the
    // pattern, as do lists and objects.
    const QString text = valueText(value);
    bool ok = false;
    const double number = text.toDouble(&ok);
    // The pattern settles the notation, the other two tests the range: "1e999" is well formed but
    // has no finite double.
    if (!decimal.match(text).hasMatch() || !ok || !std::isfinite(number))
        throw ConversionError(u"Schlüssel \"%1\" ist keine Dezimalzahl: \"%2\""_s.arg(key, text));
    return number;
}

std::optional<QDateTime> optionalEpochMilliseconds(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A JSON number may be negative, meaning a time before 1970; the text form below takes digits
    // only.
    if (value.isDouble())
        return QDateTime::fromMSecsSinceEpoch(requireInteger(object, key));
    // At most 15 digits always fit into qint64, so toLongLong() cannot overflow.
    static const QRegularExpression digits(u"^[0-9]{1,15}$"_s);
    if (!value.isString() || !digits.match(value.toString()).hasMatch())
        throw ConversionError(u"Schlüssel \"%1\" ist keine Zeit in Millisekunden"_s.arg(key));
    return QDateTime::fromMSecsSinceEpoch(value.toString().toLongLong());
}

std::optional<QDateTime> optionalIsoDateTime(const QJsonObject &object, const QString &key)
{
    const std::optional<QString> text = optionalText(object, key);
    if (!text)
        return std::nullopt;
    // The text decides the time zone: a trailing "Z" gives a UTC date-time, no offset gives local
    // time.
    const QDateTime dateTime = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        throw ConversionError(u"Schlüssel \"%1\" ist kein ISO-8601-Datum: \"%2\""_s.arg(key, *text));
    return dateTime;
}

bool flagOne(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // The isDouble() test keeps the JSON value true from counting as 1.
    return value.isDouble() && value.toDouble() == 1;
}

bool flagOneOrText(const QJsonObject &object, const QString &key)
{
    return flagOne(object, key) || object.value(key) == QJsonValue(u"1"_s);
}

}  // namespace json_read

}  // namespace torvel
