/*
 * Turns the raw query string of a list request into filters, sort keys, paging and a field
 * selection. decodeQuery() splits and decodes the bytes into pairs, which then feed either
 * ListQuery::parse() or toUrlQuery(). parse() takes each key apart into a name and bracket groups,
 * and stops at the first pair it can't accept, giving a message and no query. Nothing is kept
 * between calls except the compiled patterns.
 */
#include "list_query.h"

#include <QRegularExpression>

namespace devserver {

namespace {

// The "+" must become a space before percent-decoding, so that an encoded plus survives: "a+b%2Bc"
// gives "a b+c".
QString formDecode(QByteArray part)
{
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// "name[a][b]" -> "name", {"a", "b"}; nothing for keys with stray brackets.
std::optional<std::pair<QString, QStringList>> splitKey(const QString &key)
{
    // The name part may be empty here; callers check it with isValidFieldName().
    static const QRegularExpression pattern(QStringLiteral(R"(^([^\[\]]*)((?:\[[^\[\]]*\])*)$)"));
    const QRegularExpressionMatch match = pattern.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList groups;
    static const QRegularExpression group(QStringLiteral(R"(\[([^\[\]]*)\])"));
    for (auto it = group.globalMatch(match.captured(2)); it.hasNext();)
        groups << it.next().captured(1);
    return std::make_pair(match.captured(1), groups);
}

// A list marker after a key: "[]" or "[<index>]".
bool isListMarker(const QString &group)
{
    static const QRegularExpression index(QStringLiteral("^[0-9]*$"));
    return index.match(group).hasMatch();
}

std::optional<qint64> nonNegativeInteger(const QString &text)
{
    // Fifteen digits at most keep the number well inside qint64, so the conversion can't overflow;
    // a sign or an empty text doesn't match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

}  // namespace

// Splits on "&" and "=" while the text is still encoded, so "%26" and "%3D" inside a key or value
// don't act as separators. Order and duplicates are kept, and empty parts, as in "a=1&&b=2", are
// dropped.
QList<QueryPair> decodeQuery(const QByteArray &rawQuery)
{
    QList<QueryPair> pairs;
    for (const QByteArray &part : rawQuery.split('&')) {
        if (part.isEmpty())
            continue;
        // Only the first "=" separates: "a=b=c" gives key "a" and value "b=c".
        const qsizetype equals = part.indexOf('=');
        QueryPair pair;
        pair.key = formDecode(equals < 0 ? part : part.left(equals));
        pair.hasValue = equals >= 0;
        if (pair.hasValue)
            pair.value = formDecode(part.mid(equals + 1));
        pairs << pair;
    }
    return pairs;
}

QUrlQuery toUrlQuery(const QList<QueryPair> &pairs)
{
    QUrlQuery query;
    for (const QueryPair &pair : pairs)
        query.addQueryItem(pair.key, pair.value);
    return query;
}

bool isValidFieldName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(name).hasMatch();
}

// On failure the partly filled query is discarded and the reason goes to *error, so the pointer
// must be valid; on success *error is left untouched.
std::optional<ListQuery> ListQuery::parse(const QList<QueryPair> &pairs, QString *error)
{
    ListQuery query;
    auto fail = [error](const QString &reason) {
        *error = reason;
        return std::nullopt;
    };

    for (const QueryPair &pair : pairs) {
        const auto split = splitKey(pair.key);
        if (!split)
            return fail(QStringLiteral("Malformed query parameter '%1'").arg(pair.key));
        const auto &[name, groups] = *split;

        // Names starting with "$" are handled completely in this branch, since the field name
        // check below would reject the "$".
        if (name.startsWith(u'$')) {
            if (name == u"$sort" && groups.size() == 1) {
                if (!isValidFieldName(groups[0]))
                    return fail(QStringLiteral("Invalid field name '%1'").arg(groups[0]));
                if (pair.value != u"1" && pair.value != u"-1")
                    return fail(QStringLiteral("$sort[%1] must be 1 or -1").arg(groups[0]));
                // Repeated $sort pairs add up in the order they arrive, whereas a repeated $skip
                // or $limit replaces the earlier number.
                query.sort << SortKey{groups[0], pair.value == u"-1"};
            } else if ((name == u"$skip" || name == u"$limit") && groups.isEmpty()) {
                const auto number = nonNegativeInteger(pair.value);
                if (!number)
                    return fail(QStringLiteral("%1 must be a non-negative integer").arg(name));
                if (name == u"$skip")
                    query.skip = *number;
                else
                    query.limit = *number;
            } else if (name == u"$select" && (groups.isEmpty() || (groups.size() == 1 && isListMarker(groups[0])))) {
                if (!isValidFieldName(pair.value))
                    return fail(QStringLiteral("Invalid field name '%1'").arg(pair.value));
                // Each pair names one field, so several fields need several $select pairs.
                query.select << pair.value;
            } else {
                return fail(QStringLiteral("Unknown query parameter '%1'").arg(pair.key));
            }
            continue;
        }

        if (!isValidFieldName(name))
            return fail(QStringLiteral("Invalid field name '%1'").arg(name));
        if (groups.isEmpty()) {
            query.filters << FieldFilter{FieldFilter::Op::Equal, name, {pair.value}};
            continue;
        }
        const QString &op = groups[0];
        const bool single = groups.size() == 1;
        if (op == u"$in" && (single || (groups.size() == 2 && isListMarker(groups[1])))) {
            // Repeated pairs of one field make one list.
            // A lambda captures the field by a name of its own: clang 14 refuses a structured binding.
            auto existing = std::find_if(query.filters.begin(), query.filters.end(), [&field = name](const FieldFilter &f) {
                // "status[$in]=a&status[$in][]=b" ends as one In filter with the values a and b.
                // An index inside the brackets is accepted but doesn't affect the order.
                return f.op == FieldFilter::Op::In && f.field == field;
            });
            if (existing != query.filters.end())
                existing->values << pair.value;
            else
                query.filters << FieldFilter{FieldFilter::Op::In, name, {pair.value}};
        } else if (op == u"$ne" && single) {
            // An empty value, as in "name[$ne]=", becomes IsSet, which carries no values, rather
            // than a comparison with empty text.
            if (pair.value.isEmpty())
                query.filters << FieldFilter{FieldFilter::Op::IsSet, name, {}};
            else
                query.filters << FieldFilter{FieldFilter::Op::NotEqual, name, {pair.value}};
        } else if (op == u"$gte" && single) {
            query.filters << FieldFilter{FieldFilter::Op::GreaterOrEqual, name, {pair.value}};
        } else if (op.startsWith(u'$')) {
            // Also reached by a known operator with surplus groups, such as "a[$ne][x]"; a key
            // like "a[b]" gets the nested key message instead.
            return fail(QStringLiteral("Unknown query operator '%1'").arg(op));
        } else {
            return fail(QStringLiteral("Nested keys are not supported: '%1'").arg(pair.key));
        }
    }
    return query;
}

}  // namespace devserver
