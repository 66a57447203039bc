/*
 * Keeps the parameters as a list of pairs in insertion order and writes that list out as JSON text
 * or as a query. insert() is the only way in, also for the constructor, so a key occurs at most
 * once. Lookups scan the list from the front.
 */
#include "json_params.h"

#include "json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace torvel {

namespace {

// JSON text of a single value: QJsonDocument only writes arrays and objects, so the value is
// written inside an array and the brackets are cut off.
QByteArray valueToJson(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray formEncode(const QString &text)
{
    // Spaces are left out of the encoding and then become "+"; a "+" in the text is already "%2B"
    // by then, so the two stay distinct: "a b+c" gives "a+b%2Bc".
    return text.toUtf8().toPercentEncoding(" ").replace(' ', '+');
}

}  // namespace

JsonParams::JsonParams(std::initializer_list<Entry> entries)
{
    // A key listed twice keeps its first position and takes the last value.
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

JsonParams &JsonParams::insert(const QString &key, const QJsonValue &value)
{
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return *this;
        }
    }
    m_entries.append({key, value});
    return *this;
}

bool JsonParams::contains(const QString &key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.first == key; });
}

QJsonValue JsonParams::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray JsonParams::toJson() const
{
    QByteArray json = "{";
    for (const Entry &entry : m_entries) {
        // More than the opening brace means an entry precedes this one.
        if (json.size() > 1)
            json += ',';
        // The key goes through the same writer, which quotes and escapes it.
        json += valueToJson(entry.first) + ':' + valueToJson(entry.second);
    }
    return json + '}';
}

QByteArray JsonParams::toQuery() const
{
    QList<QByteArray> pairs;
    for (const auto &[key, value] : m_entries) {
        const QByteArray encodedKey = formEncode(key);
        if (value.isNull()) {
            pairs << encodedKey;
        } else if (value.isArray()) {
            // The entries a=[1,2] and b=null give "a=1&a=2&b". An empty list adds no pair, and a
            // null inside a list is written as "null".
            for (const QJsonValue &element : value.toArray())
                pairs << encodedKey + '=' + formEncode(json_read::valueText(element));
        } else {
            pairs << encodedKey + '=' + formEncode(json_read::valueText(value));
        }
    }
    return pairs.join('&');
}

}  // namespace torvel
