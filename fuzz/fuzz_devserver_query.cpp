// The development server's query of a list read: the raw query of the address decoded into
// pairs and parsed into filters, sort keys, paging and field selection.

#include "list_query.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<devserver::QueryPair> pairs = devserver::decodeQuery(raw);
    devserver::toUrlQuery(pairs).toString(QUrl::FullyEncoded);
    QString error;
    if (const std::optional<devserver::ListQuery> query = devserver::ListQuery::parse(pairs, &error)) {
        for (const devserver::FieldFilter &filter : query->filters) {
            if (!devserver::isValidFieldName(filter.field))
                __builtin_trap();  // only valid names reach the statement
        }
        for (const devserver::SortKey &key : query->sort) {
            if (!devserver::isValidFieldName(key.field))
                __builtin_trap();
        }
        for (const QString &field : query->select) {
            if (!devserver::isValidFieldName(field))
                __builtin_trap();
        }
        if (query->skip < 0 || (query->limit && *query->limit < 0))
            __builtin_trap();
    }
    return 0;
}
