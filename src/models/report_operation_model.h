#pragma once

// An operation with all its detail lists, as the server answers it when every list is embedded.

#include "address_model.h"
#include "document_model.h"
#include "message_model.h"
#include "operation_engine_model.h"
#include "operation_material_model.h"
#include "operation_model.h"
#include "operation_organisation_model.h"
#include "operation_personal_model.h"
#include "paged_records.h"
#include "strip_model.h"

#include <QJsonObject>
#include <QList>

namespace torvel {

struct ReportOperation : Operation {
    QString operationKind;  // "einsatzart"
    QString operationType;  // "einsatztyp"
    QString reportedBy;     // "meldungdurch"
    QString duration;       // "edauer"
    QList<OperationEngine> engines;
    QList<OperationAddress> addresses;
    QList<Document> documents;
    QList<OperationOrganisation> organisations;
    QList<OperationMaterial> materials;
    QList<Message> messages;
    QList<Strip> strips;
    QList<OperationPersonal> personal;

    // Throws ConversionError when the operation part, a required key, an embedded list or one of
    // its records cannot be read.
    static ReportOperation fromJson(const QJsonObject &json);

    // The records of an embedded page (see pageRecords).
    template<typename Record, typename Converter>
    static QList<Record> parseElement(const QJsonObject &page, Converter converter)
    {
        return pageRecords<Record>(page, converter, PageReading::strict);
    }

    QString leaderName() const;
    QString reportLocation() const;
    QString subcaseWithNumer() const;
    QString toString() const;
};

}  // namespace torvel
