/*
 * Builds notes and converts them to rows and back. Times travel as milliseconds since 1970 and
 * become local times again on reading, and the deleted flag travels as 1 or 0.
 */
#include "local_operation_log_model.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace row_read;

// Inside the initialisers, created means the parameter. It is copied, not moved, because updated
// still needs it as its fallback.
LocalOperationLog::LocalOperationLog(QDateTime created, QString headline, QString id, QString operationId, bool deleted,
                                     std::optional<QDateTime> updateValue)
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
        {u"id"_s, id},
        {u"operation_id"_s, operationId},
        {u"created"_s, created.toMSecsSinceEpoch()},
        {u"updated"_s, updated.toMSecsSinceEpoch()},
        {u"headline"_s, headline},
        {u"deleted"_s, deleted ? 1 : 0},
    };
}

LocalOperationLog LocalOperationLog::fromMap(const RowView &row)
{
    const auto time = [&row](const QString &column) {
        return QDateTime::fromMSecsSinceEpoch(requireInteger(row, column, true), Qt::LocalTime);
    };
    // The constructor takes the headline before the two ids, unlike the field order; swapping
    // these texts would compile unnoticed.
    return LocalOperationLog(time(u"created"_s), requireText(row, u"headline"_s), requireText(row, u"id"_s),
                             requireText(row, u"operation_id"_s), flagOne(row, u"deleted"_s), time(u"updated"_s));
}

}  // namespace torvel
