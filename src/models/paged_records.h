#pragma once

// Reading the lists the server answers: a page {"total": n, "data": [...]} or a plain array.
// A page gives no records when "total" is 0 or "data" is missing or no array; otherwise, like an
// array, one record per element whose "id" is present and not null, in the answer's order. An
// element that is no object fails.

#include "json_read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace torvel {

using namespace Qt::StringLiterals;

// How an answer that is no page object is read.
enum class PageReading {
    // A null answer is an empty page; any other answer than an object fails (detail records).
    strict,
    // Anything but an object is an empty page (the operation lists).
    lenient,
};

template<typename T, typename Converter>
QList<T> recordsWithId(const QJsonArray &elements, Converter convert)
{
    QList<T> records;
    records.reserve(elements.size());
    for (const QJsonValue &element : elements) {
        const QJsonObject object = json_read::requireObject(element, u"Ein Listenelement"_s);
        const QJsonValue id = object.value(u"id"_s);
        if (!id.isUndefined() && !id.isNull())
            records << convert(object);
    }
    return records;
}

// The records of a paged answer, read as reading says.
template<typename T, typename Converter>
QList<T> pageRecords(const QJsonValue &answer, Converter convert, PageReading reading)
{
    if (answer.isNull() || answer.isUndefined() || (reading == PageReading::lenient && !answer.isObject()))
        return {};
    const QJsonObject page = json_read::requireObject(answer, u"Die Antwort"_s);
    const QJsonValue total = page.value(u"total"_s);
    const QJsonValue data = page.value(u"data"_s);
    if ((total.isDouble() && total.toDouble() == 0) || !data.isArray())
        return {};
    return recordsWithId<T>(data.toArray(), convert);
}

}  // namespace torvel
