/*
 * Converts a party between the server's JSON and OperationAddress and builds its display texts.
 * fromJson and toParams use the same German keys, so a key changed in one has to be changed in the
 * other. The four roles are independent flags, and a party may hold several at once.
 */
#include "address_model.h"

#include "json_read.h"
#include "json_write.h"

#include <QStringList>

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

namespace {
// The written counterpart of flagJ in fromJson. A cleared flag is still sent, as an empty text,
// rather than left out.
QString flagText(bool flag)
{
    return flag ? u"J"_s : QString();
}
}  // namespace

OperationAddress OperationAddress::fromJson(const QJsonObject &map)
{
    OperationAddress address;
    address.id = requireText(map, u"id"_s);
    address.operationId = requireText(map, u"idparent"_s);
    address.title = textOrEmpty(map, u"titel"_s);
    address.salutation = textOrEmpty(map, u"anrede"_s);
    address.name2 = textOrEmpty(map, u"name2"_s);
    address.name1 = textOrEmpty(map, u"name1"_s);
    address.street = textOrEmpty(map, u"strasse"_s);
    address.houseNumber = textOrEmpty(map, u"hausnummer"_s);
    address.postalCode = textOrEmpty(map, u"plz"_s);
    address.city = textOrEmpty(map, u"ort"_s);
    address.remark = textOrEmpty(map, u"bemerkung"_s);
    address.injuredParty = flagJ(map, u"geschaedigter"_s);
    address.owner = flagJ(map, u"eigentuemer"_s);
    address.costBearer = flagJ(map, u"kostentraeger"_s);
    address.causer = flagJ(map, u"verursacher"_s);
    return address;
}

JsonParams OperationAddress::toParams(bool createId) const
{
    // With createId the new id goes only into the parameters; this object keeps its old one. Pass
    // false to send the record's own id.
    return JsonParams{
        {u"id"_s, createId ? json_write::newRecordId() : id},
        {u"idparent"_s, operationId},
        {u"titel"_s, title},
        {u"anrede"_s, salutation},
        {u"name2"_s, name2},
        {u"name1"_s, name1},
        {u"strasse"_s, street},
        {u"hausnummer"_s, houseNumber},
        {u"plz"_s, postalCode},
        {u"ort"_s, city},
        {u"bemerkung"_s, remark},
        {u"geschaedigter"_s, flagText(injuredParty)},
        {u"eigentuemer"_s, flagText(owner)},
        {u"kostentraeger"_s, flagText(costBearer)},
        {u"verursacher"_s, flagText(causer)},
    };
}

QString OperationAddress::name() const
{
    QStringList parts{salutation, title, name2, name1};
    // Null and empty strings compare equal, so this drops both; otherwise the join would leave
    // doubled spaces. "Frau", "", "Anna", "Muster" becomes "Frau Anna Muster".
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString OperationAddress::addressType() const
{
    // The order of the checks fixes the order of the labels: injuredParty and owner give
    // "Geschädigter, Eigentümer", and no flag gives an empty text.
    QStringList labels;
    if (injuredParty)
        labels << u"Geschädigter"_s;
    if (causer)
        labels << u"Verursacher"_s;
    if (owner)
        labels << u"Eigentümer"_s;
    if (costBearer)
        labels << u"Kostenträger"_s;
    return labels.join(u", "_s);
}

}  // namespace torvel
