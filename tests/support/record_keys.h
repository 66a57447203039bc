#pragma once

// The identifiers of records and the keys of ordered key/value lists, in their order, for
// comparing with one QCOMPARE.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace torvel {

using namespace Qt::StringLiterals;

// A record without identifier (an optional id) shows as "<none>".
template<typename Record>
QStringList idsOf(const QList<Record> &records)
{
    QStringList ids;
    for (const Record &record : records) {
        if constexpr (requires { record.id.value_or(QString()); })
            ids << record.id.value_or(u"<none>"_s);
        else
            ids << record.id;
    }
    return ids;
}

template<typename Value>
QStringList keysOf(const QList<std::pair<QString, Value>> &entries)
{
    QStringList keys;
    for (const auto &entry : entries)
        keys << entry.first;
    return keys;
}

}  // namespace torvel
