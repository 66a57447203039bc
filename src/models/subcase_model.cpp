#include "subcase_model.h"

#include "json_read.h"

using namespace json_read;

Subcase Subcase::fromJson(const QJsonObject &map)
{
    Subcase subcase;
    subcase.id = requireText(map, QStringLiteral("id"));
    subcase.abbreviation = textOrEmpty(map, QStringLiteral("kuerzel"));
    subcase.name = textOrEmpty(map, QStringLiteral("stichwort"));
    return subcase;
}
