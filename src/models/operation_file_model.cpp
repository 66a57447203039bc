#include "operation_file_model.h"

#include "json_read.h"
#include "json_write.h"

using namespace json_read;

namespace {
QJsonValue millisecondsOrNull(const std::optional<QDateTime> &dateTime)
{
    return dateTime ? QJsonValue(dateTime->toMSecsSinceEpoch()) : QJsonValue();
}
}  // namespace

OperationFile OperationFile::fromJson(const QJsonObject &map)
{
    OperationFile file;
    file.id = requireText(map, QStringLiteral("id"));
    file.operationId = anyValueAsText(map, QStringLiteral("operation_id"));
    file.documentId = anyValueAsText(map, QStringLiteral("document_id"));
    file.messageId = optionalText(map, QStringLiteral("message_id"));
    file.title = anyValueAsText(map, QStringLiteral("title"));
    file.extension = requireText(map, QStringLiteral("extension"));
    file.created = optionalEpochMilliseconds(map, QStringLiteral("created"));
    file.updated = optionalEpochMilliseconds(map, QStringLiteral("updated"));
    file.content = optionalBytes(map, QStringLiteral("content"));
    return file;
}

JsonParams OperationFile::toMap() const
{
    return JsonParams{
        {QStringLiteral("id"), id},
        {QStringLiteral("operation_id"), operationId},
        {QStringLiteral("message_id"), json_write::textOrNull(messageId)},
        {QStringLiteral("created"), millisecondsOrNull(created)},
        {QStringLiteral("updated"), millisecondsOrNull(updated)},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content ? json_write::byteValues(*content) : QJsonValue()},
        {QStringLiteral("extension"), extension},
    };
}

QString OperationFile::toString() const
{
    return QStringLiteral("OperationFile{id: ") + id + QStringLiteral(", title: ") + title
        + QStringLiteral(", extension: ") + extension + u'}';
}
