/*
 * Builds an operation together with its eight detail lists from one answer, and formats a few of
 * its values for display. The base part is read first, then the extra texts, then the lists; the
 * first failure throws, so no half-filled operation is returned.
 */
#include "report_operation_model.h"

#include "json_read.h"

namespace torvel {

using namespace Qt::StringLiterals;

using namespace json_read;

namespace {
// The key must hold a page object, even for an empty list: {"total": 0} gives no records, whereas
// a plain array or a missing key throws.
template<typename Record>
QList<Record> embedded(const QJsonObject &json, const QString &key)
{
    return ReportOperation::parseElement<Record>(requireObject(json, key), &Record::fromJson);
}
}  // namespace

ReportOperation ReportOperation::fromJson(const QJsonObject &json)
{
    ReportOperation operation;
    // Assigns only the Operation part of the derived object; the members added by ReportOperation
    // are filled below.
    static_cast<Operation &>(operation) = Operation::fromJson(json);
    operation.torvelEmail.clear();
    operation.operationKind = requireText(json, u"einsatzart"_s);
    operation.operationType = requireText(json, u"einsatztyp"_s);
    operation.reportedBy = textOrEmpty(json, u"meldungdurch"_s);
    operation.duration = textOrEmpty(json, u"edauer"_s);
    operation.engines = embedded<OperationEngine>(json, u"$engines"_s);
    operation.addresses = embedded<OperationAddress>(json, u"$addresses"_s);
    operation.documents = embedded<Document>(json, u"$documents"_s);
    operation.organisations = embedded<OperationOrganisation>(json, u"$externals"_s);
    operation.materials = embedded<OperationMaterial>(json, u"$materials"_s);
    operation.messages = embedded<Message>(json, u"$messages"_s);
    operation.strips = embedded<Strip>(json, u"$strips"_s);
    operation.personal = embedded<OperationPersonal>(json, u"$personal"_s);
    return operation;
}

QString ReportOperation::leaderName() const
{
    return leaderFirstName + u' ' + leaderLastName;
}

QString ReportOperation::reportLocation() const
{
    // With zip "12345", city "Musterstadt" and comment2 "Nord" this gives "12345 Musterstadt,
    // Nord"; an empty comment2 leaves out the comma too.
    QString location = zip + u' ' + city;
    if (!comment2.isEmpty())
        location += u", "_s + comment2;
    return location;
}

QString ReportOperation::subcaseWithNumer() const
{
    return subcaseNumber + u" - "_s + subcase;
}

QString ReportOperation::toString() const
{
    return u"ReportOperation{id: %1, number: %2, subcase: %3}"_s.arg(id).arg(number).arg(subcase);
}

}  // namespace torvel
