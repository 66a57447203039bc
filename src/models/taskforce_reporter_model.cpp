/*
 * Turns one JSON object into a reporter.
 */
#include "taskforce_reporter_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

TaskforceReporter TaskforceReporter::fromJson(const QJsonObject &map)
{
    // Braces evaluate left to right, so a bad "id" throws before "menuvalue" is read.
    return TaskforceReporter{requireText(map, u"id"_s), requireText(map, u"menuvalue"_s)};
}

}  // namespace torvel
