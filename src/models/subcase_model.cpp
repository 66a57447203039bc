/*
 * Reads an operation keyword; only the identifier is required, and a missing abbreviation or name
 * becomes empty.
 */
#include "subcase_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Subcase Subcase::fromJson(const QJsonObject &map)
{
    Subcase subcase;
    subcase.id = requireText(map, u"id"_s);
    subcase.abbreviation = textOrEmpty(map, u"kuerzel"_s);
    subcase.name = textOrEmpty(map, u"stichwort"_s);
    return subcase;
}

}  // namespace torvel
