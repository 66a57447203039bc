#include "operation_engine_model.h"

#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

using namespace json_read;

namespace {
const QString status3Date = QStringLiteral("status3date"), status3Time = QStringLiteral("status3time");
const QString status2Date = QStringLiteral("status2date"), status2Time = QStringLiteral("status2time");
const QString status4Date = QStringLiteral("status4date"), status4Time = QStringLiteral("status4time");
const QString status1Date = QStringLiteral("status1date"), status1Time = QStringLiteral("status1time");
}  // namespace

OperationEngine OperationEngine::fromJson(const QJsonObject &map)
{
    OperationEngine engine;
    engine.id = requireText(map, QStringLiteral("id"));
    engine.operationId = requireText(map, QStringLiteral("idparent"));
    engine.engineId = requireText(map, QStringLiteral("idgeraet"));
    engine.kind = textOrEmpty(map, QStringLiteral("art"));
    engine.type = textOrEmpty(map, QStringLiteral("typ"));
    engine.name = requireText(map, QStringLiteral("funkrufname"));
    engine.status3 = parseDateTimeString(map, status3Date, status3Time);
    engine.status2 = parseDateTimeString(map, status2Date, status2Time);
    engine.status4 = parseDateTimeString(map, status4Date, status4Time);
    engine.status1 = parseDateTimeString(map, status1Date, status1Time);
    engine.duration = optionalText(map, QStringLiteral("einsatzdauer")).value_or(QStringLiteral("0:00"));
    engine.crew = requireDigitsInteger(map, QStringLiteral("besatzung"));
    return engine;
}

JsonParams OperationEngine::toParams(bool createId) const
{
    JsonParams params{
        {QStringLiteral("id"), createId ? json_write::newRecordId() : id},
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("idgeraet"), engineId},
        {QStringLiteral("typ"), type},
        {QStringLiteral("art"), kind},
        {QStringLiteral("funkrufname"), name},
        {QStringLiteral("einsatzdauer"), duration},
        {QStringLiteral("besatzung"), crew},
    };
    json_write::insertSplitDateTime(params, status3Date, status3Time, status3);
    json_write::insertSplitDateTime(params, status2Date, status2Time, status2);
    json_write::insertSplitDateTime(params, status4Date, status4Time, status4);
    json_write::insertSplitDateTime(params, status1Date, status1Time, status1);
    return params;
}

QString OperationEngine::toString() const
{
    return QStringLiteral("Engine{id: ") + id + QStringLiteral(", operation: ") + operationId
        + QStringLiteral(", name: ") + name + u'}';
}

int OperationEngine::compareTo(const OperationEngine &other) const
{
    return QString::compare(name, other.name, Qt::CaseSensitive);
}
