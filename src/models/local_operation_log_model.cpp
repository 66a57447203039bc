#include "local_operation_log_model.h"

using namespace row_read;

LocalOperationLog::LocalOperationLog(QDateTime created, QString headline, QString id, QString operationId,
                                     bool deleted, std::optional<QDateTime> updateValue)
    : id(std::move(id)),
      operationId(std::move(operationId)),
      created(created),
      updated(updateValue.value_or(created)),
      headline(std::move(headline)),
      deleted(deleted)
{
}

RowMap LocalOperationLog::toMap() const
{
    return RowMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("operation_id"), operationId},
        {QStringLiteral("created"), created.toMSecsSinceEpoch()},
        {QStringLiteral("updated"), updated.toMSecsSinceEpoch()},
        {QStringLiteral("headline"), headline},
        {QStringLiteral("deleted"), deleted ? 1 : 0},
    };
}

LocalOperationLog LocalOperationLog::fromMap(const RowView &row)
{
    const auto time = [&row](const QString &column) {
        return QDateTime::fromMSecsSinceEpoch(requireInteger(row, column, true), Qt::LocalTime);
    };
    return LocalOperationLog(time(QStringLiteral("created")), requireText(row, QStringLiteral("headline")),
                             requireText(row, QStringLiteral("id")), requireText(row, QStringLiteral("operation_id")),
                             flagOne(row, QStringLiteral("deleted")), time(QStringLiteral("updated")));
}
