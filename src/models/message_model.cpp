/*
 * Reads messages from JSON and builds the parameters for sending one. Date and time are two
 * separate keys on the wire but a single dateTime in the struct, so fromJson joins them and
 * toParams splits them again. The two are not exact opposites, since toParams puts a fresh
 * identifier in place of id.
 */
#include "message_model.h"

#include "errors.h"
#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

#include <limits>

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

Message Message::fromJson(const QJsonObject &map)
{
    Message message;
    message.id = requireText(map, u"id"_s);
    message.operationId = textOrEmpty(map, u"idparent"_s);
    // Without a type the message counts as type 1, the default of the field too.
    const qint64 type = integerOr(map, u"torvel_type"_s, 1);
    // The check has to come before the cast to int: 2147483648 fits the 64-bit value but not an
    // int, and throws here instead of turning into another type.
    if (type < std::numeric_limits<int>::min() || type > std::numeric_limits<int>::max())
        throw ConversionError(u"Schlüssel \"torvel_type\" liegt außerhalb des Wertebereichs"_s);
    message.type = static_cast<int>(type);
    message.sender = textOrEmpty(map, u"absender"_s);
    message.receiver = textOrEmpty(map, u"torvel_receiver"_s);
    message.subject = textOrEmpty(map, u"torvel_subject"_s);
    message.message = textOrEmpty(map, u"lagemeldung"_s);
    const std::optional<QDateTime> dateTime = parseDateTimeString(map, u"datum"_s, u"uhrzeit"_s);
    // A message can't exist without its time, so an empty result is an error here, unlike for
    // optional times.
    if (!dateTime)
        throw ConversionError(u"Schlüssel \"datum\" fehlt"_s);
    message.dateTime = *dateTime;
    return message;
}

// Two calls on the same message give two identifiers, so a caller that needs the one sent must
// take it from the result.
JsonParams Message::toParams() const
{
    return JsonParams{
        {u"id"_s, json_write::newRecordId()},
        {u"idparent"_s, operationId},
        {u"torvel_type"_s, type},
        {u"absender"_s, sender},
        {u"torvel_receiver"_s, receiver},
        {u"torvel_subject"_s, subject},
        {u"lagemeldung"_s, message},
        {u"uhrzeit"_s, formatDatabaseTime(dateTime)},
        {u"datum"_s, formatDatabaseDate(dateTime)},
    };
}

}  // namespace torvel
