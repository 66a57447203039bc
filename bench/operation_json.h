#pragma once

// The pieces of an operation in the server's JSON form that the benchmarks generate: an embedded
// page of records and the split dates and times of a record.

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1Char>
#include <QString>

namespace bench {

using namespace Qt::StringLiterals;

// A page as the server embeds it ("$messages", ...).
inline QJsonObject page(const QJsonArray &data)
{
    return QJsonObject{{u"total"_s, data.size()}, {u"limit"_s, data.size()}, {u"skip"_s, 0}, {u"data"_s, data}};
}

// A day of December 2026 from the index (days 1 to 28).
inline QString day(int index)
{
    return u"2026-12-%1T00:00:00.000Z"_s.arg(1 + index % 28, 2, 10, QLatin1Char('0'));
}

// A time of day from the index ("HH:mm").
inline QString time(int index)
{
    return u"%1:%2"_s.arg(index % 24, 2, 10, QLatin1Char('0')).arg(index % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace bench
