/*
 * Turns registrations of people at an operation into objects and back into creating bodies, and
 * gives them their order in lists. Each moment travels as a separate date key and time key, which
 * fromJson joins and toParams splits again. Sorting goes through compareTo, which ranks by
 * function before it looks at the name. The two toString overloads only spell enum values as text.
 */
#include "operation_personal_model.h"

#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

OperationPersonal OperationPersonal::fromJson(const QJsonObject &map)
{
    OperationPersonal personal;
    // The identifier is the only text of the first block that may be absent; toParams does not
    // send it, so an object built locally can leave it empty.
    personal.id = optionalText(map, u"id"_s);
    personal.idparent = requireText(map, u"idparent"_s);
    personal.idpersonal = requireText(map, u"idpersonal"_s);
    personal.idpv = requireText(map, u"idpv"_s);
    personal.idgeraet = requireText(map, u"idgeraet"_s);
    personal.name2 = requireText(map, u"name2"_s);
    personal.name1 = requireText(map, u"name1"_s);
    personal.funktion = requireText(map, u"funktion"_s);
    personal.art = requireText(map, u"art"_s);
    personal.funkrufname = requireText(map, u"funkrufname"_s);
    personal.typ = requireText(map, u"typ"_s);
    personal.startTime = parseDateTimeString(map, u"vondatum"_s, u"vonuhrzeit"_s);
    personal.endTime = parseDateTimeString(map, u"bisdatum"_s, u"bisuhrzeit"_s);
    personal.fullTimeEndTime = parseDateTimeString(map, u"torvel_fulltime_to_date"_s, u"torvel_fulltime_to_time"_s);
    personal.dauer = optionalText(map, u"dauer"_s);
    // flagOneOrText accepts both spellings that toParams produces: the number 1 for the
    // certificate flag and the text "1" for the two full-time flags.
    personal.certificateRequired = flagOneOrText(map, u"torvel_certificate_required"_s);
    personal.fullTime = flagOneOrText(map, u"torvel_fulltime"_s);
    personal.operationFullTime = flagOneOrText(map, u"torvel_operation_fulltime"_s);
    personal.certificateAt = optionalIsoDateTime(map, u"torvel_certificate_at"_s);
    return personal;
}

JsonParams OperationPersonal::toParams() const
{
    using json_write::textOrNull;
    const QString one = u"1"_s;
    const QString zero = u"0"_s;
    // Neither id nor certificateAt is taken from the object: the identifier is new on each call
    // and the certificate time is sent as null. Optional values that are absent stay in the body
    // as null instead of being dropped.
    return JsonParams{
        {u"id"_s, json_write::newRecordId()},
        {u"idparent"_s, idparent},
        {u"idpersonal"_s, idpersonal},
        {u"idpv"_s, idpv},
        {u"idgeraet"_s, idgeraet},
        {u"name2"_s, name2},
        {u"name1"_s, name1},
        {u"funktion"_s, funktion},
        {u"art"_s, art},
        {u"typ"_s, typ},
        {u"funkrufname"_s, funkrufname},
        {u"dauer"_s, textOrNull(dauer)},
        {u"torvel_certificate_required"_s, certificateRequired ? 1 : 0},
        {u"vondatum"_s, textOrNull(databaseDate(startTime))},
        {u"bisdatum"_s, textOrNull(databaseDate(endTime))},
        {u"vonuhrzeit"_s, textOrNull(databaseTime(startTime))},
        {u"bisuhrzeit"_s, textOrNull(databaseTime(endTime))},
        {u"torvel_fulltime_to_date"_s, textOrNull(databaseDate(fullTimeEndTime))},
        {u"torvel_fulltime_to_time"_s, textOrNull(databaseTime(fullTimeEndTime))},
        {u"kostenpflichtig"_s, 1},
        {u"vorort"_s, 1},
        {u"dauermanuell"_s, 1},
        {u"torvel_fulltime"_s, fullTime ? one : zero},
        {u"torvel_operation_fulltime"_s, operationFullTime ? one : zero},
        {u"torvel_certificate_at"_s, QJsonValue()},
    };
}

// The match is exact and case-sensitive, so "FEZ-Personal", "Bereitschaft" and an empty function
// all share rank 3.
int OperationPersonal::sortIndicator() const
{
    if (funktion == u"Führer")
        return 0;
    if (funktion == u"Maschinist")
        return 1;
    if (funktion == u"Mannschaft")
        return 2;
    return 3;
}

QString OperationPersonal::compareName() const
{
    return name1 + u' ' + name2;
}

QString OperationPersonal::personName() const
{
    return name2 + u' ' + name1;
}

// A driver against a crew member gives 1 - 2 = -1 and sorts first whatever the names are. Zero
// means equal rank and name, not equality: operator== compares all fields, so two registrations of
// one person can tie here and still differ.
int OperationPersonal::compareTo(const OperationPersonal &other) const
{
    const int indicator = sortIndicator() - other.sortIndicator();
    if (indicator != 0)
        return indicator;
    return QString::compare(compareName(), other.compareName(), Qt::CaseSensitive);
}

QString toString(FunctionCase value)
{
    switch (value) {
    case FunctionCase::leader:
        return u"FunctionCase.leader"_s;
    case FunctionCase::driver:
        return u"FunctionCase.driver"_s;
    // The last enumerator leaves the switch for the return below, so every path yields a value
    // without a default label.
    case FunctionCase::member:
        break;
    }
    return u"FunctionCase.member"_s;
}

QString toString(PersonalEditType value)
{
    switch (value) {
    case PersonalEditType::time:
        return u"PersonalEditType.time"_s;
    case PersonalEditType::certificate:
        return u"PersonalEditType.certificate"_s;
    case PersonalEditType::fulltime:
        break;
    }
    return u"PersonalEditType.fulltime"_s;
}

}  // namespace torvel
