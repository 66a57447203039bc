#include "address_model.h"

#include "json_read.h"
#include "json_write.h"

#include <QStringList>

using namespace json_read;

namespace {
QString flagText(bool flag)
{
    return flag ? QStringLiteral("J") : QString();
}
}  // namespace

OperationAddress OperationAddress::fromJson(const QJsonObject &map)
{
    OperationAddress address;
    address.id = requireText(map, QStringLiteral("id"));
    address.operationId = requireText(map, QStringLiteral("idparent"));
    address.title = textOrEmpty(map, QStringLiteral("titel"));
    address.salutation = textOrEmpty(map, QStringLiteral("anrede"));
    address.name2 = textOrEmpty(map, QStringLiteral("name2"));
    address.name1 = textOrEmpty(map, QStringLiteral("name1"));
    address.street = textOrEmpty(map, QStringLiteral("strasse"));
    address.houseNumber = textOrEmpty(map, QStringLiteral("hausnummer"));
    address.postalCode = textOrEmpty(map, QStringLiteral("plz"));
    address.city = textOrEmpty(map, QStringLiteral("ort"));
    address.remark = textOrEmpty(map, QStringLiteral("bemerkung"));
    address.injuredParty = flagJ(map, QStringLiteral("geschaedigter"));
    address.owner = flagJ(map, QStringLiteral("eigentuemer"));
    address.costBearer = flagJ(map, QStringLiteral("kostentraeger"));
    address.causer = flagJ(map, QStringLiteral("verursacher"));
    return address;
}

JsonParams OperationAddress::toParams(bool createId) const
{
    return JsonParams{
        {QStringLiteral("id"), createId ? json_write::newRecordId() : id},
        {QStringLiteral("idparent"), operationId},
        {QStringLiteral("titel"), title},
        {QStringLiteral("anrede"), salutation},
        {QStringLiteral("name2"), name2},
        {QStringLiteral("name1"), name1},
        {QStringLiteral("strasse"), street},
        {QStringLiteral("hausnummer"), houseNumber},
        {QStringLiteral("plz"), postalCode},
        {QStringLiteral("ort"), city},
        {QStringLiteral("bemerkung"), remark},
        {QStringLiteral("geschaedigter"), flagText(injuredParty)},
        {QStringLiteral("eigentuemer"), flagText(owner)},
        {QStringLiteral("kostentraeger"), flagText(costBearer)},
        {QStringLiteral("verursacher"), flagText(causer)},
    };
}

QString OperationAddress::name() const
{
    QStringList parts{salutation, title, name2, name1};
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString OperationAddress::addressType() const
{
    QStringList labels;
    if (injuredParty)
        labels << QStringLiteral("Geschädigter");
    if (causer)
        labels << QStringLiteral("Verursacher");
    if (owner)
        labels << QStringLiteral("Eigentümer");
    if (costBearer)
        labels << QStringLiteral("Kostenträger");
    return labels.join(QStringLiteral(", "));
}
