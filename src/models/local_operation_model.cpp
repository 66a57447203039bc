#include "local_operation_model.h"

using namespace row_read;

namespace {
QVariant milliseconds(const std::optional<QDateTime> &time)
{
    return time ? QVariant(time->toMSecsSinceEpoch()) : QVariant();
}

QDateTime localTime(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}
}  // namespace

LocalOperation Operation::createLocalOperation() const
{
    LocalOperation copy;
    copy.id = id;
    copy.onlineId = id;
    copy.isLocal = false;
    copy.begin = begin;
    copy.year = year;
    copy.number = number;
    copy.comment = comment;
    copy.comment2 = comment2;
    copy.report = report;
    copy.leaderFirstName = leaderFirstName;
    copy.leaderLastName = leaderLastName;
    copy.objectName = objectName;
    copy.subcase = subcase;
    copy.subcaseNumber = subcaseNumber;
    copy.street = street;
    copy.streetNumber = streetNumber;
    copy.city = city;
    copy.zip = zip;
    return copy;
}

RowMap LocalOperation::toMap() const
{
    return RowMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("online_id"), onlineId ? QVariant(*onlineId) : QVariant()},
        {QStringLiteral("begin"), milliseconds(begin)},
        {QStringLiteral("end_time"), milliseconds(end)},
        {QStringLiteral("is_local"), isLocal ? 1 : 0},
        {QStringLiteral("year"), year},
        {QStringLiteral("number"), number},
        {QStringLiteral("comment"), comment},
        {QStringLiteral("report"), report},
        {QStringLiteral("leader_first_name"), leaderFirstName},
        {QStringLiteral("leader_last_name"), leaderLastName},
        {QStringLiteral("subcase"), subcase},
        {QStringLiteral("subcase_number"), subcaseNumber},
        {QStringLiteral("street"), street},
        {QStringLiteral("streetnumber"), streetNumber},
        {QStringLiteral("city"), city},
        {QStringLiteral("zip"), zip},
        {QStringLiteral("object_name"), objectName},
        {QStringLiteral("comment2"), comment2},
    };
}

LocalOperation LocalOperation::fromMap(const RowView &row)
{
    LocalOperation operation;
    operation.id = requireText(row, QStringLiteral("id"));
    operation.onlineId = optionalText(row, QStringLiteral("online_id"));
    operation.isLocal = flagOne(row, QStringLiteral("is_local"));
    operation.begin = localTime(requireInteger(row, QStringLiteral("begin")));
    if (const std::optional<qint64> end = optionalInteger(row, QStringLiteral("end_time")))
        operation.end = localTime(*end);
    operation.year = static_cast<int>(requireInteger(row, QStringLiteral("year")));
    operation.number = static_cast<int>(requireInteger(row, QStringLiteral("number")));
    operation.comment = requireText(row, QStringLiteral("comment"));
    operation.subcase = requireText(row, QStringLiteral("subcase"));
    operation.report = textOrEmpty(row, QStringLiteral("report"));
    operation.leaderFirstName = textOrEmpty(row, QStringLiteral("leader_first_name"));
    operation.leaderLastName = textOrEmpty(row, QStringLiteral("leader_last_name"));
    operation.street = textOrEmpty(row, QStringLiteral("street"));
    operation.streetNumber = textOrEmpty(row, QStringLiteral("streetnumber"));
    operation.city = textOrEmpty(row, QStringLiteral("city"));
    operation.zip = textOrEmpty(row, QStringLiteral("zip"));
    operation.subcaseNumber = textOrEmpty(row, QStringLiteral("subcase_number"));
    operation.objectName = textOrEmpty(row, QStringLiteral("object_name"));
    operation.comment2 = textOrEmpty(row, QStringLiteral("comment2"));
    return operation;
}
