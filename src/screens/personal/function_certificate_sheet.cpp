/*
 * Runs a form with a function and a certificate switch for one person on one vehicle. received()
 * has to come first: header() and functions() choose their texts by the name of the vehicle it
 * stores. work() then reads the two form values back and hands them out as the sheet's result.
 */
#include "function_certificate_sheet.h"

#include "function_choice.h"
#include "personal_registration.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString PersonalFunctionCertificateSheetController::functionKey = u"function"_s;
const QString PersonalFunctionCertificateSheetController::certificateKey = u"certificate"_s;

PersonalFunctionCertificateSheetController::PersonalFunctionCertificateSheetController(QObject *parent)
    : SheetController(
        {{functionKey, u"Funktion"_s, FormField::PickList}, {certificateKey, u"Arbeitgeberbescheinigung:"_s, FormField::Switch}},
        parent)
{
}

void PersonalFunctionCertificateSheetController::received(const QVariantMap &arguments)
{
    m_person = arguments.value(u"person"_s).value<Personal>();
    m_engine = arguments.value(u"engine"_s).value<OperationEngine>();
    // The function is held as the enum's number in text form, just as functions() writes its row
    // values, so the preset matches the member row and work() can convert it back with toInt().
    setValues({{functionKey, QString::number(int(FunctionCase::member))}, {certificateKey, false}});
}

QString PersonalFunctionCertificateSheetController::header() const
{
    // Only an ordinary vehicle gets the prefix: a name "LF 10" reads "zu Fahrzeug LF 10", while
    // the standby name stands alone.
    const QString place = m_engine.name == centreVehicle    ? u"FEZ"_s
                          : m_engine.name == standbyVehicle ? m_engine.name
                                                            : u"Fahrzeug "_s + m_engine.name;
    return m_person.name() + u" zu "_s + place + u" im Einsatz "_s + operation().title() + u" hinzufügen"_s;
}

QVariantList PersonalFunctionCertificateSheetController::functions() const
{
    auto row = [](FunctionCase value, const QString &caption) {
        return QVariantMap{{u"value"_s, QString::number(int(value))}, {u"caption"_s, caption}};
    };
    // Standby offers no choice, so the member preset from received() is what work() reads.
    if (m_engine.name == standbyVehicle)
        return {};
    if (m_engine.name == centreVehicle)
        return {row(FunctionCase::leader, u"Führer"_s), row(FunctionCase::member, u"FEZ-Personal"_s)};
    return {row(FunctionCase::leader, u"Fahrzeugführer:"_s), row(FunctionCase::driver, u"Maschinist:"_s),
            row(FunctionCase::member, u"Mannschaft:"_s)};
}

QCoro::Task<std::optional<QVariant>> PersonalFunctionCertificateSheetController::work()
{
    const FunctionChoice choice{FunctionCase(text(functionKey).toInt()), values().value(certificateKey).toBool()};
    co_return QVariant::fromValue(choice);
}

}  // namespace torvel
