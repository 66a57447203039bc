#include "engine_model.h"

#include "json_read.h"

using namespace json_read;

Engine Engine::fromJson(const QJsonObject &map)
{
    Engine engine;
    engine.id = requireText(map, QStringLiteral("id"));
    engine.name = textOrEmpty(map, QStringLiteral("bezeichnung"));
    engine.kind = textOrEmpty(map, QStringLiteral("art"));
    engine.type = textOrEmpty(map, QStringLiteral("typ"));
    engine.radioCallName = textOrEmpty(map, QStringLiteral("funkrufname"));
    engine.licensePlate = textOrEmpty(map, QStringLiteral("kennzeichen"));
    return engine;
}

QString Engine::title() const
{
    QString text = radioCallName;
    if (text.isEmpty())
        text = name;
    else if (!name.isEmpty())
        text += QStringLiteral(" (") + name + u')';
    if (!licensePlate.isEmpty())
        return text + QStringLiteral(" [") + licensePlate + u']';
    return text.isEmpty() ? QStringLiteral("keine Bezeichnung") : text;
}
