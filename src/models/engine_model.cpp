/*
 * Reads a vehicle from JSON, where only the id is required, and joins its names and plate into one
 * line of text.
 */
#include "engine_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Engine Engine::fromJson(const QJsonObject &map)
{
    Engine engine;
    engine.id = requireText(map, u"id"_s);
    engine.name = textOrEmpty(map, u"bezeichnung"_s);
    engine.kind = textOrEmpty(map, u"art"_s);
    engine.type = textOrEmpty(map, u"typ"_s);
    engine.radioCallName = textOrEmpty(map, u"funkrufname"_s);
    engine.licensePlate = textOrEmpty(map, u"kennzeichen"_s);
    return engine;
}

QString Engine::title() const
{
    QString text = radioCallName;
    // The name leads when there is no call name, and goes into brackets only when both exist.
    if (text.isEmpty())
        text = name;
    else if (!name.isEmpty())
        text += u" ("_s + name + u')';
    if (!licensePlate.isEmpty())
        return text + u" ["_s + licensePlate + u']';
    // Reached only without a plate; kind and type play no part in the fallback.
    return text.isEmpty() ? u"keine Bezeichnung"_s : text;
}

}  // namespace torvel
