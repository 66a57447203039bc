/*
 * Keeps the special rules of single collections as lookups by collection name and applies them to
 * JSON records in place. A body on its way into the store goes through shapeWrite, and a stored
 * record on its way out through shapeAnswer. Their steps ask a lookup for the affected field names
 * and change a value only if it has the expected form, so collections without a rule pass through
 * unchanged. Views, embedded lists and owners are only described here; running the queries is left
 * to the caller.
 */
#include "resource_rules.h"

#include <QHash>
#include <QJsonArray>

#include <cmath>

namespace devserver {

namespace {

const QString kBuffer = QStringLiteral("Buffer");
// The largest whole number a JSON number (a double) holds with every digit: 2^53.
constexpr qint64 kLargestExactWhole = qint64(1) << 53;

// Both the type and the data must fit. An object with, say, 256 among its data is not recognised
// and is stored as it was sent.
bool isBufferObject(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && object.value("type").toString() == kBuffer && isByteArray(object.value("data"));
}

}  // namespace

std::optional<CollectionView> viewOf(const QString &collection)
{
    // The values are texts, but the store's In filter compares text forms, so a status stored as
    // the number 1 matches as well.
    if (collection == u"open-operations")
        return CollectionView{QStringLiteral("operations"),
                              FieldFilter{FieldFilter::Op::In, QStringLiteral("torvel_status"), {"0", "1"}}};
    return std::nullopt;
}

const QList<EmbeddedList> &embeddedOperationLists()
{
    // Builds ascending sort keys, the first name taking precedence: datum before uhrzeit sorts by
    // day and then by time.
    auto by = [](std::initializer_list<const char *> fields) {
        QList<SortKey> keys;
        for (const char *field : fields)
            keys << SortKey{QString::fromLatin1(field), false};
        return keys;
    };
    // Every detail record names its operation in "idparent"; documents do too.
    static const QList<EmbeddedList> lists{
        {"$engines", "operation-engines", "idparent", by({"funkrufname"})},
        {"$externals", "operation-externals", "idparent", by({"organisation"})},
        {"$materials", "operation-materials", "idparent", by({"bezeichnung"})},
        {"$messages", "operation-messages", "idparent", by({"datum", "uhrzeit"})},
        {"$strips", "operation-strips", "idparent", by({"datum", "uhrzeit", "alarmschleife"})},
        {"$personal", "operation-personal", "idparent", by({"name1", "name2"})},
        {"$addresses", "operation-addresses", "idparent", by({"name1", "name2"})},
        {"$documents", "operation-documents", "idparent", by({"bezeichnung"})},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return lists;
}

QStringList byteFields(const QString &collection)
{
    static const QHash<QString, QStringList> fields{
        {QStringLiteral("operation-files"), {QStringLiteral("content")}},
        {QStringLiteral("operation-reports"), {QStringLiteral("report")}},
        // The employer certificate uploaded for a registration.
        {QStringLiteral("operation-personal"), {QStringLiteral("torvel_certificate_file")}},
    };
    // An unknown collection gives an empty list, which makes the loops over it do nothing.
    return fields.value(collection);
}

bool isByteArray(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    // An empty array passes, so empty content is also answered as a Buffer object.
    return std::all_of(array.begin(), array.end(), [](const QJsonValue &element) {
        if (!element.isDouble())
            return false;
        const double number = element.toDouble();
        // The range is tested first because casting a double outside the range of int is
        // undefined. 0 and 255 pass; -1, 256 and 1.5 do not.
        return number >= 0 && number <= 255 && number == double(int(number));
    });
}

void answerBytesAsBuffers(const QString &collection, QJsonObject &record)
{
    for (const QString &field : byteFields(collection)) {
        const QJsonValue value = record.value(field);
        // A missing field is not an array and is therefore not added. A value that is already a
        // Buffer object is left alone too.
        if (isByteArray(value))
            record.insert(field, QJsonObject{{"type", kBuffer}, {"data", value}});
    }
}

void storeBuffersAsBytes(const QString &collection, QJsonObject &record)
{
    for (const QString &field : byteFields(collection)) {
        const QJsonValue value = record.value(field);
        // Undoes what answerBytesAsBuffers does, so a client can send back a field just as it was
        // answered.
        if (isBufferObject(value))
            record.insert(field, value.toObject().value("data"));
    }
}

QStringList countFields(const QString &collection)
{
    if (collection == u"operation-engines")
        return {QStringLiteral("besatzung")};
    return {};
}

void answerCountsAsText(const QString &collection, QJsonObject &record)
{
    for (const QString &field : countFields(collection)) {
        const QJsonValue value = record.value(field);
        // A count stored as text already has the answer's form.
        if (!value.isDouble())
            continue;
        const double number = value.toDouble();
        // The limits come before the cast to keep it defined. 9 is answered as "9", while 2.5, -1
        // and 2147483648 stay numbers.
        if (number >= 0 && number <= 2147483647.0 && number == double(qint64(number)))
            record.insert(field, QString::number(qint64(number)));
    }
}

QStringList flagFields(const QString &collection)
{
    if (collection == u"operation-personal")
        return {QStringLiteral("torvel_fulltime"), QStringLiteral("torvel_operation_fulltime"),
                QStringLiteral("torvel_certificate_required")};
    return {};
}

// Serves both directions. A second pass changes nothing, since the numbers it writes are no longer
// texts.
void flagsAsNumbers(const QString &collection, QJsonObject &record)
{
    for (const QString &field : flagFields(collection)) {
        const QJsonValue value = record.value(field);
        // Only these exact texts count: "01" or "true" stays as it is.
        if (value.isString() && (value.toString() == u"1" || value.toString() == u"0"))
            record.insert(field, value.toString() == u"1" ? 1 : 0);
    }
}

QStringList timeFields(const QString &collection)
{
    if (collection == u"operation-logs")
        return {QStringLiteral("created"), QStringLiteral("updated")};
    return {};
}

void timesAsNumbers(const QString &collection, QJsonObject &record)
{
    for (const QString &field : timeFields(collection)) {
        // A value that is no text gives an empty string here, which toLongLong refuses, so numbers
        // and missing fields stay untouched.
        const QString digits = record.value(field).toString();
        bool ok = false;
        // "1700000000000" becomes a number. "0123" parses as 123, which spells differently, and
        // "9007199254740993" lies above 2^53, so both stay texts.
        const qint64 number = digits.toLongLong(&ok);
        // Only a text that the number spells again: digits alone, no leading zeros, none lost.
        if (ok && number >= 0 && number <= kLargestExactWhole && QString::number(number) == digits)
            record.insert(field, number);
    }
}

void answerTimesAsText(const QString &collection, QJsonObject &record)
{
    for (const QString &field : timeFields(collection)) {
        const QJsonValue value = record.value(field);
        if (!value.isDouble())
            continue;
        const double number = value.toDouble();
        // Compared with floor rather than an int cast, because times in milliseconds exceed the
        // range of int. The bound keeps the cast to qint64 defined and the digits exact.
        if (number >= 0 && number <= double(kLargestExactWhole) && number == std::floor(number))
            record.insert(field, QString::number(qint64(number)));
    }
}

// The link key is a field of the entry, not of its owner: log_id in an entry holds the id of a
// record in operation-logs.
std::optional<OwnedRecord> patchedThroughOwner(const QString &collection)
{
    if (collection == u"operation-log-entries")
        return OwnedRecord{QStringLiteral("operation-logs"), QStringLiteral("log_id")};
    return std::nullopt;
}

// The steps touch different fields, so their order does not matter at present. Counts have no step
// here and are stored as sent.
void shapeWrite(const QString &collection, QJsonObject &record)
{
    storeBuffersAsBytes(collection, record);
    flagsAsNumbers(collection, record);
    timesAsNumbers(collection, record);
}

// Changes the caller's object, so the result is meant for the answer and not for storing again: a
// count of 9 would otherwise end up in the store as the text "9".
void shapeAnswer(const QString &collection, QJsonObject &record)
{
    answerBytesAsBuffers(collection, record);
    answerCountsAsText(collection, record);
    flagsAsNumbers(collection, record);
    answerTimesAsText(collection, record);
}

}  // namespace devserver
