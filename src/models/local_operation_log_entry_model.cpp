/*
 * Converts the text of a note to a database row and back, using the same five keys both ways.
 */
#include "local_operation_log_entry_model.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace row_read;

RowMap LocalOperationLogEntry::toMap() const
{
    return RowMap{
        {u"id"_s, id}, {u"operation_id"_s, operationId}, {u"log_id"_s, logId}, {u"title"_s, title}, {u"content"_s, content},
    };
}

LocalOperationLogEntry LocalOperationLogEntry::fromMap(const RowView &row)
{
    // The values fill the fields in the order of their declaration. All are texts, so a changed
    // order would still compile and mix them up.
    return LocalOperationLogEntry{requireText(row, u"id"_s), requireText(row, u"operation_id"_s), requireText(row, u"log_id"_s),
                                  requireText(row, u"title"_s), requireText(row, u"content"_s)};
}

}  // namespace torvel
