/*
 * Maps a supporting organisation between its server record and the body that saves it. Both
 * directions use the same five keys, so a key renamed in one must be renamed in the other.
 */
#include "operation_organisation_model.h"

#include "json_read.h"
#include "json_write.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

OperationOrganisation OperationOrganisation::fromJson(const QJsonObject &map)
{
    OperationOrganisation organisation;
    organisation.id = requireText(map, u"id"_s);
    organisation.operationId = requireText(map, u"idparent"_s);
    organisation.name = requireText(map, u"organisation"_s);
    organisation.contactPerson = textOrEmpty(map, u"ansprechpartner"_s);
    organisation.addition = textOrEmpty(map, u"organisationzusatz"_s);
    return organisation;
}

// With createId the body carries a fresh identifier while this object keeps its old one; false
// sends the stored id.
JsonParams OperationOrganisation::toParams(bool createId) const
{
    return JsonParams{
        {u"id"_s, createId ? json_write::newRecordId() : id},
        {u"idparent"_s, operationId},
        {u"organisation"_s, name},
        {u"ansprechpartner"_s, contactPerson},
        {u"organisationzusatz"_s, addition},
    };
}

}  // namespace torvel
