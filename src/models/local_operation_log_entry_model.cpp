#include "local_operation_log_entry_model.h"

using namespace row_read;

RowMap LocalOperationLogEntry::toMap() const
{
    return RowMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("operation_id"), operationId},
        {QStringLiteral("log_id"), logId},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content},
    };
}

LocalOperationLogEntry LocalOperationLogEntry::fromMap(const RowView &row)
{
    return LocalOperationLogEntry{requireText(row, QStringLiteral("id")), requireText(row, QStringLiteral("operation_id")),
                                  requireText(row, QStringLiteral("log_id")), requireText(row, QStringLiteral("title")),
                                  requireText(row, QStringLiteral("content"))};
}
