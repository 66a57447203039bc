#include "operation_report_model.h"

#include "json_read.h"
#include "json_write.h"

using namespace json_read;

OperationReport OperationReport::fromJson(const QJsonObject &map)
{
    OperationReport report;
    report.id = requireText(map, QStringLiteral("id"));
    report.operationId = requireText(map, QStringLiteral("operation_id"));
    report.userSignId = optionalText(map, QStringLiteral("user_sign_id"));
    report.userSignName = optionalText(map, QStringLiteral("user_sign_name"));
    report.adminSignId = optionalText(map, QStringLiteral("admin_sign_id"));
    report.adminSignName = optionalText(map, QStringLiteral("admin_sign_name"));
    report.report = requireBytes(map, QStringLiteral("report"));
    report.extension = requireText(map, QStringLiteral("extension"));
    optionalIsoDateTime(map, QStringLiteral("user_sign_date"));
    optionalIsoDateTime(map, QStringLiteral("admin_sign_date"));
    optionalText(map, QStringLiteral("user_sign_hash"));
    optionalText(map, QStringLiteral("admin_sign_hash"));
    return report;
}

JsonParams OperationReport::toParams() const
{
    using json_write::textOrNull;
    return JsonParams{
        {QStringLiteral("id"), json_write::newRecordId()},
        {QStringLiteral("operation_id"), operationId},
        {QStringLiteral("user_sign_id"), textOrNull(userSignId)},
        {QStringLiteral("user_sign_name"), textOrNull(userSignName)},
        {QStringLiteral("admin_sign_id"), textOrNull(adminSignId)},
        {QStringLiteral("admin_sign_name"), textOrNull(adminSignName)},
        {QStringLiteral("report"), json_write::byteValues(report)},
        {QStringLiteral("extension"), extension},
    };
}
