#include "message_model.h"

#include "errors.h"
#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

#include <limits>

using namespace json_read;

Message Message::fromJson(const QJsonObject &map)
{
    Message message;
    message.id = requireText(map, QStringLiteral("id"));
    message.operationId = textOrEmpty(map, QStringLiteral("idparent"));
    const qint64 type = integerOr(map, QStringLiteral("torvel_type"), 1);
    if (type < std::numeric_limits<int>::min() || type > std::numeric_limits<int>::max())
        throw ConversionError(QStringLiteral("Schlüssel \"torvel_type\" liegt außerhalb des Wertebereichs"));
    message.type = static_cast<int>(type);
    message.sender = textOrEmpty(map, QStringLiteral("absender"));
    message.receiver = textOrEmpty(map, QStringLiteral("torvel_receiver"));
    message.subject = textOrEmpty(map, QStringLiteral("torvel_subject"));
    message.message = textOrEmpty(map, QStringLiteral("lagemeldung"));
    const std::optional<QDateTime> dateTime = parseDateTimeString(map, QStringLiteral("datum"), QStringLiteral("uhrzeit"));
    if (!dateTime)
        throw ConversionError(QStringLiteral("Schlüssel \"datum\" fehlt"));
    message.dateTime = *dateTime;
    return message;
}

JsonParams Message::toParams() const
{
    return JsonParams{
        {QStringLiteral("id"), json_write::newRecordId()},
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("torvel_type"), type},
        {QStringLiteral("absender"), sender},
        {QStringLiteral("torvel_receiver"), receiver},
        {QStringLiteral("torvel_subject"), subject},
        {QStringLiteral("lagemeldung"), message},
        {QStringLiteral("uhrzeit"), formatDatabaseTime(dateTime)},
        {QStringLiteral("datum"), formatDatabaseDate(dateTime)},
    };
}
