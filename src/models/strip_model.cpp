#include "strip_model.h"

#include "errors.h"
#include "model_helper.h"
#include "json_read.h"

using namespace json_read;

Strip Strip::fromJson(const QJsonObject &map)
{
    Strip strip;
    strip.id = requireText(map, QStringLiteral("id"));
    strip.name = textOrEmpty(map, QStringLiteral("alarmschleife"));
    strip.description = textOrEmpty(map, QStringLiteral("beschreibung"));
    const std::optional<QDateTime> dateTime = parseDateTimeString(map, QStringLiteral("datum"), QStringLiteral("uhrzeit"));
    if (!dateTime)
        throw ConversionError(QStringLiteral("Schlüssel \"datum\" fehlt"));
    strip.dateTime = *dateTime;
    return strip;
}
