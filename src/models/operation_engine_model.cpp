/*
 * Reads a deployed vehicle from JSON, writes it back as parameters and orders vehicles by call
 * name. Each of the four status times is spread over a date key and a time key; fromJson joins
 * each pair into one optional time and toParams splits it again. Both sides take these key names
 * from the constants below, so they can't drift apart.
 */
#include "operation_engine_model.h"

#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

namespace {
// The pairs stand in the order 3, 2, 4, 1, which is neither numeric nor the course of a
// deployment; the reader and the writer follow it as well.
const QString status3Date = u"status3date"_s, status3Time = u"status3time"_s;
const QString status2Date = u"status2date"_s, status2Time = u"status2time"_s;
const QString status4Date = u"status4date"_s, status4Time = u"status4time"_s;
const QString status1Date = u"status1date"_s, status1Time = u"status1time"_s;
}  // namespace

OperationEngine OperationEngine::fromJson(const QJsonObject &map)
{
    OperationEngine engine;
    engine.id = requireText(map, u"id"_s);
    engine.operationId = requireText(map, u"idparent"_s);
    // The vehicle refers to its operation and to its master data by id, and all three ids must be
    // present.
    engine.engineId = requireText(map, u"idgeraet"_s);
    engine.kind = textOrEmpty(map, u"art"_s);
    engine.type = textOrEmpty(map, u"typ"_s);
    engine.name = requireText(map, u"funkrufname"_s);
    engine.status3 = parseDateTimeString(map, status3Date, status3Time);
    engine.status2 = parseDateTimeString(map, status2Date, status2Time);
    engine.status4 = parseDateTimeString(map, status4Date, status4Time);
    engine.status1 = parseDateTimeString(map, status1Date, status1Time);
    // A missing duration gets the same "0:00" as a newly made vehicle.
    engine.duration = optionalText(map, u"einsatzdauer"_s).value_or(u"0:00"_s);
    engine.crew = requireCount(map, u"besatzung"_s);
    return engine;
}

// A new identifier is the default, so a caller that wants to address the existing record must pass
// false.
JsonParams OperationEngine::toParams(bool createId) const
{
    JsonParams params{
        {u"id"_s, createId ? json_write::newRecordId() : id},
        {u"idparent"_s, operationId},
        {u"idgeraet"_s, engineId},
        {u"typ"_s, type},
        {u"art"_s, kind},
        {u"funkrufname"_s, name},
        {u"einsatzdauer"_s, duration},
        {u"besatzung"_s, crew},
    };
    // The times are added after the plain fields, each call filling the two keys of one status.
    json_write::insertSplitDateTime(params, status3Date, status3Time, status3);
    json_write::insertSplitDateTime(params, status2Date, status2Time, status2);
    json_write::insertSplitDateTime(params, status4Date, status4Time, status4);
    json_write::insertSplitDateTime(params, status1Date, status1Time, status1);
    return params;
}

// A short text with the ids and the call name; status times, duration and crew are left out.
QString OperationEngine::toString() const
{
    return u"Engine{id: "_s + id + u", operation: "_s + operationId + u", name: "_s + name + u'}';
}

int OperationEngine::compareTo(const OperationEngine &other) const
{
    // Capitals sort before small letters, so "Z" comes before "a". Two vehicles with the same call
    // name compare as 0 even if operator== finds them different, so neither test can replace the
    // other.
    return QString::compare(name, other.name, Qt::CaseSensitive);
}

}  // namespace torvel
