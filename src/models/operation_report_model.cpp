/*
 * Converts the stored report document and its signatures from the server's record and into the
 * body that creates one. The document itself crosses as a list of byte values, not as text.
 */
#include "operation_report_model.h"

#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

OperationReport OperationReport::fromJson(const QJsonObject &map)
{
    OperationReport report;
    report.id = requireText(map, u"id"_s);
    report.operationId = requireText(map, u"operation_id"_s);
    report.userSignId = optionalText(map, u"user_sign_id"_s);
    report.userSignName = optionalText(map, u"user_sign_name"_s);
    report.adminSignId = optionalText(map, u"admin_sign_id"_s);
    report.adminSignName = optionalText(map, u"admin_sign_name"_s);
    report.report = requireBytes(map, u"report"_s);
    report.extension = requireText(map, u"extension"_s);
    // These four results are dropped on purpose: the calls are made because a value of the wrong
    // kind throws and so rejects the record.
    optionalIsoDateTime(map, u"user_sign_date"_s);
    optionalIsoDateTime(map, u"admin_sign_date"_s);
    optionalText(map, u"user_sign_hash"_s);
    optionalText(map, u"admin_sign_hash"_s);
    return report;
}

// The new identifier exists only in the body; id is not updated. Sign dates and hashes are not
// sent.
JsonParams OperationReport::toParams() const
{
    using json_write::textOrNull;
    return JsonParams{
        {u"id"_s, json_write::newRecordId()},          {u"operation_id"_s, operationId},
        {u"user_sign_id"_s, textOrNull(userSignId)},   {u"user_sign_name"_s, textOrNull(userSignName)},
        {u"admin_sign_id"_s, textOrNull(adminSignId)}, {u"admin_sign_name"_s, textOrNull(adminSignName)},
        {u"report"_s, json_write::byteValues(report)}, {u"extension"_s, extension},
    };
}

}  // namespace torvel
