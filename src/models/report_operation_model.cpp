#include "report_operation_model.h"

#include "json_read.h"

using namespace json_read;

namespace {
template<typename Record>
QList<Record> embedded(const QJsonObject &json, const QString &key)
{
    return ReportOperation::parseElement<Record>(requireObject(json, key), &Record::fromJson);
}
}  // namespace

ReportOperation ReportOperation::fromJson(const QJsonObject &json)
{
    ReportOperation operation;
    static_cast<Operation &>(operation) = Operation::fromJson(json);
    operation.torvelEmail.clear();
    operation.operationKind = requireText(json, QStringLiteral("einsatzart"));
    operation.operationType = requireText(json, QStringLiteral("einsatztyp"));
    operation.reportedBy = textOrEmpty(json, QStringLiteral("meldungdurch"));
    operation.duration = textOrEmpty(json, QStringLiteral("edauer"));
    operation.engines = embedded<OperationEngine>(json, QStringLiteral("$engines"));
    operation.addresses = embedded<OperationAddress>(json, QStringLiteral("$addresses"));
    operation.documents = embedded<Document>(json, QStringLiteral("$documents"));
    operation.organisations = embedded<OperationOrganisation>(json, QStringLiteral("$externals"));
    operation.materials = embedded<OperationMaterial>(json, QStringLiteral("$materials"));
    operation.messages = embedded<Message>(json, QStringLiteral("$messages"));
    operation.strips = embedded<Strip>(json, QStringLiteral("$strips"));
    operation.personal = embedded<OperationPersonal>(json, QStringLiteral("$personal"));
    return operation;
}

QString ReportOperation::leaderName() const
{
    return leaderFirstName + u' ' + leaderLastName;
}

QString ReportOperation::reportLocation() const
{
    QString location = zip + u' ' + city;
    if (!comment2.isEmpty())
        location += QStringLiteral(", ") + comment2;
    return location;
}

QString ReportOperation::subcaseWithNumer() const
{
    return subcaseNumber + QStringLiteral(" - ") + subcase;
}

QString ReportOperation::toString() const
{
    return QStringLiteral("ReportOperation{id: %1, number: %2, subcase: %3}").arg(id).arg(number).arg(subcase);
}
