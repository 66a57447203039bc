/*
 * Reads operations from the server's JSON, builds the parameters that create one, and names states
 * and operations as text. The begin and the end are each split into a date key and a time key;
 * fromJson joins them, with the begin required and the end optional. toParams writes the same keys
 * back but adds a new identifier and several fixed values, so it describes a new record rather
 * than a change to the one that was read.
 */
#include "operation_model.h"

#include "errors.h"
#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;
using namespace json_write;

// Gives the name of the state with its type in front, unlike operationStatus, which gives the code
// as a digit.
QString toString(OperationState state)
{
    switch (state) {
    case OperationState::open:
        return u"OperationState.open"_s;
    case OperationState::personalClosed:
        return u"OperationState.personalClosed"_s;
    case OperationState::reportWritten:
        return u"OperationState.reportWritten"_s;
    case OperationState::reviewed:
        return u"OperationState.reviewed"_s;
    case OperationState::readyForAccounting:
        return u"OperationState.readyForAccounting"_s;
    case OperationState::accounted:
        return u"OperationState.accounted"_s;
    }
    // Reached only by a value outside the listed states, such as one cast from a number. Without a
    // default branch, compilers can warn when a new state isn't handled above.
    return {};
}

// The codes are spelled out rather than taken from the enum's values, so reordering the enum
// doesn't change them.
QString operationStatus(OperationState state)
{
    switch (state) {
    case OperationState::open:
        return u"0"_s;
    case OperationState::personalClosed:
        return u"1"_s;
    case OperationState::reportWritten:
        return u"2"_s;
    case OperationState::reviewed:
        return u"3"_s;
    case OperationState::readyForAccounting:
        return u"4"_s;
    case OperationState::accounted:
        return u"5"_s;
    }
    // An unlisted value counts as open, whereas toString gives an empty text for it.
    return u"0"_s;
}

// The staff flag taskForce isn't read, so it keeps its default whatever the JSON holds.
Operation Operation::fromJson(const QJsonObject &json)
{
    Operation operation;
    operation.id = requireText(json, u"id"_s);
    const std::optional<QDateTime> begin = parseDateTimeString(json, u"ebeginndate"_s, u"ebeginntime"_s);
    // The begin is the only thing required besides the id; the message names the date key even
    // though the time key belongs to the same value.
    if (!begin)
        throw ConversionError(u"Schlüssel \"ebeginndate\" fehlt"_s);
    operation.begin = *begin;
    // No end is a valid state and leaves the field unset.
    operation.end = parseDateTimeString(json, u"eendedate"_s, u"eendetime"_s);
    operation.year = static_cast<int>(integerOr(json, u"leiststelleeinsatznummerjahr"_s, 0));
    operation.number = static_cast<int>(integerOr(json, u"leiststelleeinsatznummer"_s, 0));
    operation.comment = textOrEmpty(json, u"meldung"_s);
    operation.comment2 = textOrEmpty(json, u"eoortsteil"_s);
    operation.report = textOrEmpty(json, u"bemerkung"_s);
    // The keys run against intuition: elname2 is the first name and elname1 the last name.
    // toParams has the same pairing, and both must change together.
    operation.leaderFirstName = textOrEmpty(json, u"elname2"_s);
    operation.leaderLastName = textOrEmpty(json, u"elname1"_s);
    operation.objectName = textOrEmpty(json, u"objektname"_s);
    operation.subcase = textOrEmpty(json, u"aaoalarmstichwort"_s);
    operation.subcaseNumber = textOrEmpty(json, u"aaoalarmkuerzel"_s);
    operation.street = textOrEmpty(json, u"eostrasse"_s);
    // House number and zip may come as a number or a text, so 12 is read as "12". The empty
    // default replaces the "null" that an absent value would otherwise give.
    operation.streetNumber = anyValueAsText(json, u"eohausnummer"_s, QString());
    operation.city = textOrEmpty(json, u"eoort"_s);
    operation.zip = anyValueAsText(json, u"eoplz"_s, QString());
    operation.torvelEmail = textOrEmpty(json, u"torvel_email"_s);
    return operation;
}

QString Operation::fullNumber() const
{
    return QString::number(year) + u'/' + formatWithLeading(number, 3);
}

QString Operation::title() const
{
    // Built on fullNumber, so a change to the number's format shows up in the title too.
    return fullNumber() + u": "_s + subcase;
}

// The id of this object is never sent, and each call makes another one. The status is fixed at
// "0", the code operationStatus gives for an open operation, so the result always describes an
// open one. Flags go out as the texts "1" and "0", not as JSON booleans, while year and number
// stay numbers.
JsonParams Operation::toParams() const
{
    return JsonParams{
        {u"id"_s, newRecordId()},
        {u"leiststelleeinsatznummerjahr"_s, year},
        {u"leiststelleeinsatznummer"_s, number},
        {u"bemerkung"_s, report},
        {u"elname2"_s, leaderFirstName},
        {u"elname1"_s, leaderLastName},
        {u"meldung"_s, comment},
        {u"aaoalarmstichwort"_s, subcase},
        {u"eostrasse"_s, street},
        {u"objektname"_s, objectName},
        {u"eoortsteil"_s, comment2},
        {u"aaoalarmkuerzel"_s, subcaseNumber},
        {u"eohausnummer"_s, streetNumber},
        {u"ebeginntime"_s, textOrNull(databaseTime(begin))},
        {u"ebeginndate"_s, textOrNull(databaseDate(begin))},
        {u"eendetime"_s, textOrNull(databaseTime(end))},
        {u"eendedate"_s, textOrNull(databaseDate(end))},
        {u"eoort"_s, city},
        {u"eoplz"_s, zip},
        {u"torvel_taskforce"_s, taskForce ? u"1"_s : u"0"_s},
        {u"torvel_with_costs"_s, u"1"_s},
        {u"kostenpflichtigdritten"_s, u"1"_s},
        {u"einsatzart"_s, u"Hauptbericht"_s},
        {u"einsatztyp"_s, u"Stab"_s},
        {u"torvel_email"_s, torvelEmail},
        {u"torvel_status"_s, u"0"_s},
    };
}

}  // namespace torvel
