#pragma once

// The query language of list reads: form-encoded pairs turned into filters, sort keys,
// paging and field selection.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

namespace devserver {

// One key=value pair of a form-encoded query, decoded ("+" is a space, then percent-decoding).
struct QueryPair {
    QString key;
    QString value;
    bool hasValue = false;  // false for a bare key without "="
};

QList<QueryPair> decodeQuery(const QByteArray &rawQuery);
QUrlQuery toUrlQuery(const QList<QueryPair> &pairs);

// Field names are letters, digits and "_"; they reach SQL only inside bound JSON paths.
bool isValidFieldName(const QString &name);

struct FieldFilter {
    enum class Op {
        Equal,           // field=value
        In,              // field[$in]=a&field[$in]=b
        NotEqual,        // field[$ne]=value
        IsSet,           // field[$ne] without value: not null and not ""
        GreaterOrEqual,  // field[$gte]=value
    };
    Op op = Op::Equal;
    QString field;
    QStringList values;  // one value; several for In
};

struct SortKey {
    QString field;
    bool descending = false;
};

struct ListQuery {
    QList<FieldFilter> filters;
    QList<SortKey> sort;  // in order of precedence
    qint64 skip = 0;
    std::optional<qint64> limit;
    QStringList select;  // empty: every field

    // Parses the pairs of a list read; on failure returns nothing and sets the reason.
    static std::optional<ListQuery> parse(const QList<QueryPair> &pairs, QString *error);
};

}  // namespace devserver
