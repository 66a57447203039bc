/*
 * Reads a material used at an operation from JSON and writes it back under the same keys. The id
 * and the name are required, while the other fields have fallbacks.
 */
#include "operation_material_model.h"

#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

OperationMaterial OperationMaterial::fromJson(const QJsonObject &map)
{
    OperationMaterial material;
    material.id = requireText(map, u"id"_s);
    material.operationId = anyValueAsText(map, u"idparent"_s);
    // The fallback "-1" equals the default of the field, so a material read without numbers looks
    // like a newly made one, and toParams sends "-1" for it.
    material.idNumber = anyValueAsText(map, u"idnummer"_s, u"-1"_s);
    material.idNumber1 = anyValueAsText(map, u"idnummer1"_s, u"-1"_s);
    material.name = requireText(map, u"bezeichnung"_s);
    material.group = textOrEmpty(map, u"gruppe"_s);
    material.description = textOrEmpty(map, u"beschreibung"_s);
    material.unit = textOrEmpty(map, u"einheit"_s);
    // A decimal, so a quantity such as 2.5 is kept; without a value it is 0.
    material.count = decimalOr(map, u"gesamtanzahl"_s, 0);
    return material;
}

// The default makes a new record; pass false to keep the id of an existing one.
JsonParams OperationMaterial::toParams(bool createId) const
{
    return JsonParams{
        {u"id"_s, createId ? json_write::newRecordId() : id},
        {u"idparent"_s, operationId},
        {u"idnummer"_s, idNumber},
        {u"idnummer1"_s, idNumber1},
        {u"bezeichnung"_s, name},
        {u"gruppe"_s, group},
        {u"beschreibung"_s, description},
        {u"einheit"_s, unit},
        {u"gesamtanzahl"_s, count},
    };
}

}  // namespace torvel
