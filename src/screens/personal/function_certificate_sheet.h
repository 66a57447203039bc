#pragma once

// The sheet before a registration: the person's function on the vehicle and whether the person
// asks for an employer certificate. The result is a FunctionChoice.

#include "operation_engine_model.h"
#include "personal_model.h"
#include "sheet_controller.h"

namespace torvel {

class PersonalFunctionCertificateSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
    // "<name> zu <place> im Einsatz <title> hinzufügen".
    Q_PROPERTY(QString header READ header NOTIFY argumentsChanged)
    // The function rows shown: [{value: FunctionCase as a number, caption}].
    Q_PROPERTY(QVariantList functions READ functions NOTIFY argumentsChanged)
public:
    static const QString functionKey;
    static const QString certificateKey;

    explicit PersonalFunctionCertificateSheetController(QObject *parent = nullptr);

    QString header() const;
    QVariantList functions() const;

protected:
    void received(const QVariantMap &arguments) override;
    QCoro::Task<std::optional<QVariant>> work() override;

private:
    Personal m_person;
    OperationEngine m_engine;
    QString m_operationTitle;
};

}  // namespace torvel
