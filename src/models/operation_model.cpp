#include "operation_model.h"

#include "errors.h"
#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"


using namespace json_read;
using namespace json_write;

QString toString(OperationState state)
{
    switch (state) {
    case OperationState::open:
        return QStringLiteral("OperationState.open");
    case OperationState::personalClosed:
        return QStringLiteral("OperationState.personalClosed");
    case OperationState::reportWritten:
        return QStringLiteral("OperationState.reportWritten");
    case OperationState::reviewed:
        return QStringLiteral("OperationState.reviewed");
    case OperationState::readyForAccounting:
        return QStringLiteral("OperationState.readyForAccounting");
    case OperationState::accounted:
        return QStringLiteral("OperationState.accounted");
    }
    return {};
}

QString operationStatus(OperationState state)
{
    switch (state) {
    case OperationState::open:
        return QStringLiteral("0");
    case OperationState::personalClosed:
        return QStringLiteral("1");
    case OperationState::reportWritten:
        return QStringLiteral("2");
    case OperationState::reviewed:
        return QStringLiteral("3");
    case OperationState::readyForAccounting:
        return QStringLiteral("4");
    case OperationState::accounted:
        return QStringLiteral("5");
    }
    return QStringLiteral("0");
}

Operation Operation::fromJson(const QJsonObject &json)
{
    Operation operation;
    operation.id = requireText(json, QStringLiteral("id"));
    const std::optional<QDateTime> begin =
        parseDateTimeString(json, QStringLiteral("ebeginndate"), QStringLiteral("ebeginntime"));
    if (!begin)
        throw ConversionError(QStringLiteral("Schlüssel \"ebeginndate\" fehlt"));
    operation.begin = *begin;
    operation.end = parseDateTimeString(json, QStringLiteral("eendedate"), QStringLiteral("eendetime"));
    operation.year = static_cast<int>(integerOr(json, QStringLiteral("leiststelleeinsatznummerjahr"), 0));
    operation.number = static_cast<int>(integerOr(json, QStringLiteral("leiststelleeinsatznummer"), 0));
    operation.comment = textOrEmpty(json, QStringLiteral("meldung"));
    operation.comment2 = textOrEmpty(json, QStringLiteral("eoortsteil"));
    operation.report = textOrEmpty(json, QStringLiteral("bemerkung"));
    operation.leaderFirstName = textOrEmpty(json, QStringLiteral("elname2"));
    operation.leaderLastName = textOrEmpty(json, QStringLiteral("elname1"));
    operation.objectName = textOrEmpty(json, QStringLiteral("objektname"));
    operation.subcase = textOrEmpty(json, QStringLiteral("aaoalarmstichwort"));
    operation.subcaseNumber = textOrEmpty(json, QStringLiteral("aaoalarmkuerzel"));
    operation.street = textOrEmpty(json, QStringLiteral("eostrasse"));
    operation.streetNumber = anyValueAsText(json, QStringLiteral("eohausnummer"), QString());
    operation.city = textOrEmpty(json, QStringLiteral("eoort"));
    operation.zip = anyValueAsText(json, QStringLiteral("eoplz"), QString());
    operation.torvelEmail = textOrEmpty(json, QStringLiteral("torvel_email"));
    return operation;
}

QString Operation::fullNumber() const
{
    return QString::number(year) + u'/' + formatWithLeading(number, 3);
}

QString Operation::title() const
{
    return fullNumber() + QStringLiteral(": ") + subcase;
}

JsonParams Operation::toParams() const
{
    return JsonParams{
        {QStringLiteral("id"), newRecordId()},
        {QStringLiteral("leiststelleeinsatznummerjahr"), year},
        {QStringLiteral("leiststelleeinsatznummer"), number},
        {QStringLiteral("bemerkung"), report},
        {QStringLiteral("elname2"), leaderFirstName},
        {QStringLiteral("elname1"), leaderLastName},
        {QStringLiteral("meldung"), comment},
        {QStringLiteral("aaoalarmstichwort"), subcase},
        {QStringLiteral("eostrasse"), street},
        {QStringLiteral("objektname"), objectName},
        {QStringLiteral("eoortsteil"), comment2},
        {QStringLiteral("aaoalarmkuerzel"), subcaseNumber},
        {QStringLiteral("eohausnummer"), streetNumber},
        {QStringLiteral("ebeginntime"), textOrNull(databaseTime(begin))},
        {QStringLiteral("ebeginndate"), textOrNull(databaseDate(begin))},
        {QStringLiteral("eendetime"), textOrNull(databaseTime(end))},
        {QStringLiteral("eendedate"), textOrNull(databaseDate(end))},
        {QStringLiteral("eoort"), city},
        {QStringLiteral("eoplz"), zip},
        {QStringLiteral("torvel_taskforce"), taskForce ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("torvel_with_costs"), QStringLiteral("1")},
        {QStringLiteral("kostenpflichtigdritten"), QStringLiteral("1")},
        {QStringLiteral("einsatzart"), QStringLiteral("Hauptbericht")},
        {QStringLiteral("einsatztyp"), QStringLiteral("Stab")},
        {QStringLiteral("torvel_email"), torvelEmail},
        {QStringLiteral("torvel_status"), QStringLiteral("0")},
    };
}
