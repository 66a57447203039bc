#pragma once

// Ordered parameters: the query of a GET and the JSON body of the other requests keep the order
// in which their keys were added (the order of "$sort" keys is their precedence). QJsonObject
// sorts its keys and is therefore not used to build them.

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace torvel {

class JsonParams {
public:
    using Entry = std::pair<QString, QJsonValue>;

    JsonParams() = default;
    JsonParams(std::initializer_list<Entry> entries);

    // Adds the key at the end, or replaces the value of an existing key in its place.
    JsonParams &insert(const QString &key, const QJsonValue &value);
    // The same with bytes, written as the JSON array of their values ("[137,80,78]") straight
    // from the bytes: no JSON value is made per byte.
    JsonParams &insertBytes(const QString &key, const QByteArray &bytes);

    // The entries in their order; a byte field's value there is null (its bytes: bytesOf).
    const QList<Entry> &entries() const { return m_entries; }
    bool contains(const QString &key) const;
    // Undefined when absent; a byte field as the JSON array of its values.
    QJsonValue value(const QString &key) const;
    // The bytes of a byte field; nothing for any other key.
    std::optional<QByteArray> bytesOf(const QString &key) const;
    bool hasBytes() const { return !m_bytes.isEmpty(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool operator==(const JsonParams &other) const = default;

    // Compact JSON text with the keys in their order.
    QByteArray toJson() const;
    // The same text in pieces: the text between the byte fields, and each byte field's bytes
    // for appendByteValues (json_bytes.h); pieces alternate text, bytes, text, ..., text.
    QList<QByteArray> toJsonPieces() const;

    // Form-style query: one pair per entry, a list gives one pair per element, null the bare
    // key; everything but letters, digits and "-._~" is percent-encoded, a space becomes "+".
    QByteArray toQuery() const;

private:
    QList<Entry> m_entries;
    QHash<QString, QByteArray> m_bytes;
};

}  // namespace torvel
