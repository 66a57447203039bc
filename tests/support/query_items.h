#pragma once

// The query of a recorded request as decoded (key, value) pairs in the order they were sent, so
// that tests compare what a loader asked for rather than how it was encoded. A key sent without
// "=" (a null value) has no value; "key=" has the empty one.

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QString>

#include <optional>

namespace torvel {

struct QueryItem {
    QString key;
    std::optional<QString> value;

    friend bool operator==(const QueryItem &, const QueryItem &) = default;
};

using QueryItems = QList<QueryItem>;

// Splits at "&" and the first "="; "+" is a blank, then percent-decoding.
QueryItems queryItems(const QByteArray &rawQuery);

// The items of one key, each with its value (a list parameter sent as repeated keys).
QueryItems repeated(const QString &key, const QStringList &values);

// Whether the items contain one with this key.
bool hasKey(const QueryItems &items, const QString &key);
// The values sent under this key, in order.
QStringList valuesOf(const QueryItems &items, const QString &key);

QDebug operator<<(QDebug debug, const QueryItem &item);

}  // namespace torvel
