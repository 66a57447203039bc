#include "material_model.h"

#include "json_read.h"

using namespace json_read;

MaterialModel MaterialModel::fromJson(const QJsonObject &map)
{
    MaterialModel material;
    material.id = requireText(map, QStringLiteral("id"));
    material.idNumber = anyValueAsText(map, QStringLiteral("idnummer"));
    material.idNumber1 = anyValueAsText(map, QStringLiteral("idnummer1"));
    material.name = requireText(map, QStringLiteral("bezeichnung"));
    material.group = textOrEmpty(map, QStringLiteral("gruppe"));
    material.description = textOrEmpty(map, QStringLiteral("beschreibung"));
    material.unit = textOrEmpty(map, QStringLiteral("einheit"));
    decimalOr(map, QStringLiteral("kostenproeinheit"), 0);
    return material;
}
