#pragma once

// The records of a page {"total": n, "data": [...]} as the server answers lists: none when
// "total" is 0 or "data" is missing or no array; else one record per element whose "id" is
// present and not null, in the page's order. An element that is no object fails.

#include "json_read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

template<typename T, typename Converter>
QList<T> recordsWithId(const QJsonArray &elements, Converter convert)
{
    QList<T> records;
    records.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        const QJsonObject object = json_read::requireObject(element, QStringLiteral("Ein Listenelement"));
        const QJsonValue id = object.value(QStringLiteral("id"));
        if (!id.isUndefined() && !id.isNull())
            records << convert(object);
    }
    return records;
}

template<typename T, typename Converter>
QList<T> pageRecords(const QJsonObject &page, Converter convert)
{
    const QJsonValue total = page.value(QStringLiteral("total"));
    const QJsonValue data = page.value(QStringLiteral("data"));
    if ((total.isDouble() && total.toDouble() == 0) || !data.isArray())
        return {};
    return recordsWithId<T>(data.toArray(), convert);
}
