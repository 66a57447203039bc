/*
 * Reads a triggered alarm loop, whose identifier and moment are required while its texts may be
 * missing.
 */
#include "strip_model.h"

#include "errors.h"
#include "model_helper.h"
#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Strip Strip::fromJson(const QJsonObject &map)
{
    Strip strip;
    strip.id = requireText(map, u"id"_s);
    strip.name = textOrEmpty(map, u"alarmschleife"_s);
    strip.description = textOrEmpty(map, u"beschreibung"_s);
    const std::optional<QDateTime> dateTime = parseDateTimeString(map, u"datum"_s, u"uhrzeit"_s);
    // The moment is optional for the helper but not here; the error names "datum" even though
    // "uhrzeit" was read too.
    if (!dateTime)
        throw ConversionError(u"Schlüssel \"datum\" fehlt"_s);
    strip.dateTime = *dateTime;
    return strip;
}

}  // namespace torvel
