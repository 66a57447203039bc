/*
 * Reads a catalogue entry; the identifier must be present, while a missing name becomes an empty
 * text.
 */
#include "organisation_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Organisation Organisation::fromJson(const QJsonObject &map)
{
    Organisation organisation;
    organisation.id = requireText(map, u"id"_s);
    organisation.name = textOrEmpty(map, u"menuvalue"_s);
    return organisation;
}

}  // namespace torvel
