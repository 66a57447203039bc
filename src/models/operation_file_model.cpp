/*
 * Converts an attached file between the server's JSON and OperationFile. Reading requires texts
 * for the id and the extension, while times and content missing from a listing stay absent.
 * Writing sends those absent values as explicit nulls, so their keys are in the body either way.
 */
#include "operation_file_model.h"

#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

namespace {
// A default-constructed QJsonValue is JSON null, so an absent time keeps its key. One second after
// 1970-01-01 00:00 UTC gives 1000, whatever the time zone.
QJsonValue millisecondsOrNull(const std::optional<QDateTime> &dateTime)
{
    return dateTime ? QJsonValue(dateTime->toMSecsSinceEpoch()) : QJsonValue();
}
}  // namespace

OperationFile OperationFile::fromJson(const QJsonObject &map)
{
    OperationFile file;
    file.id = requireText(map, u"id"_s);
    file.operationId = anyValueAsText(map, u"operation_id"_s);
    file.documentId = anyValueAsText(map, u"document_id"_s);
    file.messageId = optionalText(map, u"message_id"_s);
    file.title = anyValueAsText(map, u"title"_s);
    file.extension = requireText(map, u"extension"_s);
    file.created = optionalEpochMilliseconds(map, u"created"_s);
    file.updated = optionalEpochMilliseconds(map, u"updated"_s);
    file.content = optionalBytes(map, u"content"_s);
    return file;
}

JsonParams OperationFile::toMap() const
{
    JsonParams map{
        {u"id"_s, id},
        {u"operation_id"_s, operationId},
        {u"message_id"_s, json_write::textOrNull(messageId)},
        {u"created"_s, millisecondsOrNull(created)},
        {u"updated"_s, millisecondsOrNull(updated)},
        {u"title"_s, title},
        {u"content"_s, QJsonValue()},
        {u"extension"_s, extension},
    };
    // Written straight from the bytes: an attachment may be tens of megabytes.
    if (content)
        map.insertBytes(u"content"_s, *content);
    // Without content, the null entered in the list above is what the body carries.
    return map;
}

QString OperationFile::toString() const
{
    return u"OperationFile{id: "_s + id + u", title: "_s + title + u", extension: "_s + extension + u'}';
}

}  // namespace torvel
