/*
 * Reads a material of the master data from JSON; the id and the name are required, the other texts
 * are not.
 */
#include "material_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

MaterialModel MaterialModel::fromJson(const QJsonObject &map)
{
    MaterialModel material;
    material.id = requireText(map, u"id"_s);
    // Both numbers accept any kind of value, so a JSON number doesn't fail here as it would with
    // requireText.
    material.idNumber = anyValueAsText(map, u"idnummer"_s);
    material.idNumber1 = anyValueAsText(map, u"idnummer1"_s);
    material.name = requireText(map, u"bezeichnung"_s);
    material.group = textOrEmpty(map, u"gruppe"_s);
    material.description = textOrEmpty(map, u"beschreibung"_s);
    material.unit = textOrEmpty(map, u"einheit"_s);
    // Only the check counts; the price itself is dropped.
    decimalOr(map, u"kostenproeinheit"_s, 0);
    return material;
}

}  // namespace torvel
