/*
 * Makes local copies of operations and converts them to database rows and back. A copy of a server
 * operation starts in createLocalOperation, which takes the shared fields from keptFields and adds
 * the link to the server record. toMap and fromMap then form a pair that must agree on column
 * names and on how times, flags and a missing end are stored. A field added to the row has to be
 * added to both.
 */
#include "local_operation_model.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace row_read;

namespace {
// A missing time becomes an invalid QVariant rather than 0, which would read back as the start of
// 1970.
QVariant milliseconds(const std::optional<QDateTime> &time)
{
    return time ? QVariant(time->toMSecsSinceEpoch()) : QVariant();
}

// The number marks an instant independent of any time zone; only its presentation becomes local.
QDateTime localTime(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}
}  // namespace

// Copies field by field, so a new field of Operation stays at its default in local copies until it
// is added here.
LocalOperation LocalOperation::keptFields(const Operation &operation)
{
    LocalOperation copy;
    copy.id = operation.id;
    copy.begin = operation.begin;
    copy.year = operation.year;
    copy.number = operation.number;
    copy.comment = operation.comment;
    copy.comment2 = operation.comment2;
    copy.report = operation.report;
    copy.leaderFirstName = operation.leaderFirstName;
    copy.leaderLastName = operation.leaderLastName;
    copy.objectName = operation.objectName;
    copy.subcase = operation.subcase;
    copy.subcaseNumber = operation.subcaseNumber;
    copy.street = operation.street;
    copy.streetNumber = operation.streetNumber;
    copy.city = operation.city;
    copy.zip = operation.zip;
    return copy;
}

// Defined here rather than with the rest of Operation because it needs the complete
// LocalOperation, which itself derives from Operation. The end isn't carried over, so the copy of
// a finished operation starts without one.
LocalOperation Operation::createLocalOperation() const
{
    LocalOperation copy = LocalOperation::keptFields(*this);
    // At this point id and onlineId hold the same server id; onlineId is the one that records the
    // link.
    copy.onlineId = id;
    copy.isLocal = false;
    return copy;
}

// The e-mail and the staff flag have no column, so they are lost when an operation is written and
// read back.
RowMap LocalOperation::toMap() const
{
    return RowMap{
        {u"id"_s, id},
        {u"online_id"_s, onlineId ? QVariant(*onlineId) : QVariant()},
        {u"begin"_s, milliseconds(begin)},
        {u"end_time"_s, milliseconds(end)},
        {u"is_local"_s, isLocal ? 1 : 0},
        {u"year"_s, year},
        {u"number"_s, number},
        {u"comment"_s, comment},
        {u"report"_s, report},
        {u"leader_first_name"_s, leaderFirstName},
        {u"leader_last_name"_s, leaderLastName},
        {u"subcase"_s, subcase},
        {u"subcase_number"_s, subcaseNumber},
        {u"street"_s, street},
        {u"streetnumber"_s, streetNumber},
        {u"city"_s, city},
        {u"zip"_s, zip},
        {u"object_name"_s, objectName},
        {u"comment2"_s, comment2},
    };
}

// Reverses toMap. The id, begin, year, number, comment and subcase are required, and the first one
// that fails ends the reading with an exception, so no half-filled operation is returned.
LocalOperation LocalOperation::fromMap(const RowView &row)
{
    LocalOperation operation;
    operation.id = requireText(row, u"id"_s);
    operation.onlineId = optionalText(row, u"online_id"_s);
    operation.isLocal = flagOne(row, u"is_local"_s);
    operation.begin = localTime(requireInteger(row, u"begin"_s));
    // A null end leaves the field unset, which toMap writes as null again.
    if (const std::optional<qint64> end = optionalInteger(row, u"end_time"_s))
        operation.end = localTime(*end);
    operation.year = static_cast<int>(requireInteger(row, u"year"_s));
    operation.number = static_cast<int>(requireInteger(row, u"number"_s));
    // Comment and subcase are required, unlike the texts read below them.
    operation.comment = requireText(row, u"comment"_s);
    operation.subcase = requireText(row, u"subcase"_s);
    operation.report = textOrEmpty(row, u"report"_s);
    operation.leaderFirstName = textOrEmpty(row, u"leader_first_name"_s);
    operation.leaderLastName = textOrEmpty(row, u"leader_last_name"_s);
    operation.street = textOrEmpty(row, u"street"_s);
    operation.streetNumber = textOrEmpty(row, u"streetnumber"_s);
    operation.city = textOrEmpty(row, u"city"_s);
    operation.zip = textOrEmpty(row, u"zip"_s);
    operation.subcaseNumber = textOrEmpty(row, u"subcase_number"_s);
    operation.objectName = textOrEmpty(row, u"object_name"_s);
    operation.comment2 = textOrEmpty(row, u"comment2"_s);
    return operation;
}

}  // namespace torvel
