/*
 * Reads persons and departments of the personnel directory, accepting a person either directly or
 * wrapped in an outer record.
 */
#include "personal_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Personal Personal::fromJson(const QJsonObject &map)
{
    // A missing or null "personal" means that map is the person itself. Any other value there must
    // be an object, or reading fails instead of falling back to map.
    const QJsonValue nested = map.value(u"personal"_s);
    const bool isNested = !nested.isUndefined() && !nested.isNull();
    const QJsonObject person = isNested ? requireObject(nested, u"personal"_s) : map;
    Personal personal;
    personal.id = requireText(person, u"id"_s);
    personal.idpersonal = requireText(person, u"idpersonal"_s);
    personal.name2 = requireText(person, u"name2"_s);
    personal.name1 = requireText(person, u"name1"_s);
    personal.fullTime = flagOne(person, u"ignorewebaccess"_s);
    return personal;
}

QString Personal::name() const
{
    return name2 + u' ' + name1;
}

Department Department::fromJson(const QJsonObject &map)
{
    return Department{requireText(map, u"id"_s), requireText(map, u"menuvalue"_s)};
}

}  // namespace torvel
