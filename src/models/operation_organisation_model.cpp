#include "operation_organisation_model.h"

#include "json_read.h"
#include "json_write.h"

using namespace json_read;

OperationOrganisation OperationOrganisation::fromJson(const QJsonObject &map)
{
    OperationOrganisation organisation;
    organisation.id = requireText(map, QStringLiteral("id"));
    organisation.operationId = requireText(map, QStringLiteral("idparent"));
    organisation.name = requireText(map, QStringLiteral("organisation"));
    organisation.contactPerson = textOrEmpty(map, QStringLiteral("ansprechpartner"));
    organisation.addition = textOrEmpty(map, QStringLiteral("organisationzusatz"));
    return organisation;
}

JsonParams OperationOrganisation::toParams(bool createId) const
{
    return JsonParams{
        {QStringLiteral("id"), createId ? json_write::newRecordId() : id},
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("organisation"), name},
        {QStringLiteral("ansprechpartner"), contactPerson},
        {QStringLiteral("organisationzusatz"), addition},
    };
}
