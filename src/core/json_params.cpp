#include "json_params.h"

#include "json_bytes.h"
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
    m_bytes.remove(key);
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return *this;
        }
    }
    m_entries.append({key, value});
    return *this;
}

JsonParams &JsonParams::insertBytes(const QString &key, const QByteArray &bytes)
{
    insert(key, QJsonValue());
    m_bytes.insert(key, bytes);
    return *this;
}

std::optional<QByteArray> JsonParams::bytesOf(const QString &key) const
{
    const auto it = m_bytes.constFind(key);
    if (it == m_bytes.constEnd())
        return std::nullopt;
    return *it;
}

bool JsonParams::contains(const QString &key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.first == key; });
}

QJsonValue JsonParams::value(const QString &key) const
{
    if (const std::optional<QByteArray> bytes = bytesOf(key)) {
        QJsonArray values;
        for (const char byte : *bytes)
            values.append(static_cast<int>(static_cast<unsigned char>(byte)));
        return values;
    }
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QList<QByteArray> JsonParams::toJsonPieces() const
{
    QList<QByteArray> pieces;
    QByteArray json = "{";
    bool first = true;
    for (const Entry &entry : m_entries) {
        if (!first)
            json += ',';
        first = false;
        json += valueToJson(entry.first) + ':';
        if (const auto bytes = m_bytes.constFind(entry.first); bytes != m_bytes.constEnd()) {
            pieces << json << *bytes;
            json.clear();
        } else {
            json += valueToJson(entry.second);
        }
    }
    pieces << json + '}';
    return pieces;
}

QByteArray JsonParams::toJson() const
{
    const QList<QByteArray> pieces = toJsonPieces();
    qsizetype length = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        length += i % 2 ? json_bytes::byteValuesLength(pieces[i]) : pieces[i].size();
    QByteArray json;
    json.reserve(length);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2)
            json_bytes::appendByteValues(json, pieces[i]);
        else
            json += pieces[i];
    }
    return json;
}

QByteArray JsonParams::toQuery() const
{
    QList<QByteArray> pairs;
    for (const auto &[key, value] : m_entries) {
        const QByteArray encodedKey = formEncode(key);
        if (m_bytes.contains(key)) {
            for (const QJsonValue &element : this->value(key).toArray())
                pairs << encodedKey + '=' + formEncode(json_read::valueText(element));
        } else if (value.isNull()) {
            pairs << encodedKey;
        } else if (value.isArray()) {
            for (const QJsonValue &element : value.toArray())
                pairs << encodedKey + '=' + formEncode(json_read::valueText(element));
        } else {
            pairs << encodedKey + '=' + formEncode(json_read::valueText(value));
        }
    }
    return pairs.join('&');
}

}  // namespace torvel
