#include "operation_material_model.h"

#include "json_read.h"
#include "json_write.h"

using namespace json_read;

OperationMaterial OperationMaterial::fromJson(const QJsonObject &map)
{
    OperationMaterial material;
    material.id = requireText(map, QStringLiteral("id"));
    material.operationId = anyValueAsText(map, QStringLiteral("idparent"));
    material.idNumber = anyValueAsText(map, QStringLiteral("idnummer"), QStringLiteral("-1"));
    material.idNumber1 = anyValueAsText(map, QStringLiteral("idnummer1"), QStringLiteral("-1"));
    material.name = requireText(map, QStringLiteral("bezeichnung"));
    material.group = textOrEmpty(map, QStringLiteral("gruppe"));
    material.description = textOrEmpty(map, QStringLiteral("beschreibung"));
    material.unit = textOrEmpty(map, QStringLiteral("einheit"));
    material.count = decimalOr(map, QStringLiteral("gesamtanzahl"), 0);
    return material;
}

JsonParams OperationMaterial::toParams(bool createId) const
{
    return JsonParams{
        {QStringLiteral("id"), createId ? json_write::newRecordId() : id},
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("idnummer"), idNumber},
        {QStringLiteral("idnummer1"), idNumber1},
        {QStringLiteral("bezeichnung"), name},
        {QStringLiteral("gruppe"), group},
        {QStringLiteral("beschreibung"), description},
        {QStringLiteral("einheit"), unit},
        {QStringLiteral("gesamtanzahl"), count},
    };
}
