#pragma once

// Ordered parameters: the query of a GET and the JSON body of the other requests keep the order
// in which their keys were added (the order of "$sort" keys is their precedence). QJsonObject
// sorts its keys and is therefore not used to build them.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

namespace torvel {

class JsonParams {
public:
    using Entry = std::pair<QString, QJsonValue>;

    JsonParams() = default;
    JsonParams(std::initializer_list<Entry> entries);

    // Adds the key at the end, or replaces the value of an existing key in its place.
    JsonParams &insert(const QString &key, const QJsonValue &value);

    const QList<Entry> &entries() const { return m_entries; }
    bool contains(const QString &key) const;
    QJsonValue value(const QString &key) const;  // Undefined when absent
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool operator==(const JsonParams &other) const = default;

    // Compact JSON text with the keys in their order.
    QByteArray toJson() const;

    // Form-style query: one pair per entry, a list gives one pair per element, null the bare
    // key; everything but letters, digits and "-._~" is percent-encoded, a space becomes "+".
    QByteArray toQuery() const;

private:
    QList<Entry> m_entries;
};

}  // namespace torvel
