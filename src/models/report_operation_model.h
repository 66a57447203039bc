#pragma once

// An operation with all its detail lists, as the server answers it when every list is embedded.

#include "models/address_model.h"
#include "models/document_model.h"
#include "models/message_model.h"
#include "models/operation_engine_model.h"
#include "models/operation_material_model.h"
#include "models/operation_model.h"
#include "models/operation_organisation_model.h"
#include "models/operation_personal_model.h"
#include "models/strip_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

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

    // The records of an embedded page: none when "total" is 0 or "data" is missing or no array,
    // else one per element with a non-null "id", in the page's order.
    template<typename Record, typename Converter>
    static QList<Record> parseElement(const QJsonObject &page, Converter converter)
    {
        QList<Record> records;
        const QJsonValue data = page.value(QStringLiteral("data"));
        if (page.value(QStringLiteral("total")).toDouble() == 0 || !data.isArray())
            return records;
        const QJsonArray elements = data.toArray();
        records.reserve(elements.size());
        for (const QJsonValue &element : elements) {
            const QJsonObject object = element.toObject();
            const QJsonValue id = object.value(QStringLiteral("id"));
            if (!id.isNull() && !id.isUndefined())
                records << converter(object);
        }
        return records;
    }

    QString leaderName() const;
    QString reportLocation() const;
    QString subcaseWithNumer() const;
    QString toString() const;
};
