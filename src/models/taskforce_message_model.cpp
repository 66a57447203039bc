/*
 * Reads a staff message subject from JSON, failing on a missing text.
 */
#include "taskforce_message_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

TaskforceMessage TaskforceMessage::fromJson(const QJsonObject &map)
{
    // Filled by position: both members are QString, so swapped values would still compile.
    return TaskforceMessage{requireText(map, u"id"_s), requireText(map, u"menuvalue"_s)};
}

}  // namespace torvel
