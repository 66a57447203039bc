/*
 * Turns a raw query string into ordered pairs and offers lookups over them. Order and duplicate
 * keys are kept, since a list parameter arrives as a repeated key.
 */
#include "query_items.h"

#include <algorithm>

namespace torvel {

namespace {
QString decoded(QByteArray part)
{
    // Plus signs are replaced before percent-decoding, so an encoded plus survives: "a%2Bb+c"
    // becomes "a+b c".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' ')));
}
}  // namespace

QueryItems queryItems(const QByteArray &rawQuery)
{
    QueryItems items;
    // Splitting an empty array gives one empty part, which would become an item with an empty key.
    if (rawQuery.isEmpty())
        return items;
    for (const QByteArray &pair : rawQuery.split('&')) {
        // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            items << QueryItem{decoded(pair), std::nullopt};
        else
            items << QueryItem{decoded(pair.left(equals)), decoded(pair.mid(equals + 1))};
    }
    return items;
}

QueryItems repeated(const QString &key, const QStringList &values)
{
    QueryItems items;
    for (const QString &value : values)
        items << QueryItem{key, value};
    return items;
}

bool hasKey(const QueryItems &items, const QString &key)
{
    return std::any_of(items.cbegin(), items.cend(), [&key](const QueryItem &item) { return item.key == key; });
}

QStringList valuesOf(const QueryItems &items, const QString &key)
{
    QStringList values;
    for (const QueryItem &item : items) {
        // A key sent without a value yields an empty string here, the same as "key=".
        if (item.key == key)
            values << item.value.value_or(QString());
    }
    return values;
}

QDebug operator<<(QDebug debug, const QueryItem &item)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << '(' << item.key;
    if (item.value)
        debug << ", " << *item.value;
    else
        debug << ", no value";
    return debug << ')';
}

}  // namespace torvel
