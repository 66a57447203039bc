#pragma once

// The registration of persons at an operation, as far as it needs no screen: the lists its pages
// load, the registrations grouped by vehicle, the checks that decide a new registration, and the
// record it creates. The loaders follow the rule of remote_helper.h.

#include "operation_engine_model.h"
#include "operation_model.h"
#include "operation_personal_model.h"
#include "personal_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace torvel {

// The two vehicles registered like any other that are not: the standby group and the
// operations centre (shown as "FEZ").
inline const QString standbyVehicle = QStringLiteral("Bereitschaft");
inline const QString centreVehicle = QStringLiteral("FL QX_");

// A registration with the vehicle it belongs to.
using EnginePersonal = std::pair<OperationPersonal, OperationEngine>;

// The brigade's departments by name. Log tag "departments 1".
QCoro::Task<QList<Department>> loadRemoteDepartments();

// The persons of the department by last name and first name run together; entries without a
// person are left out. Log tag "personal 2".
QCoro::Task<QList<Personal>> loadDepartmentPersonal(QString department);

// The registrations of one vehicle of the operation in their natural order. Log tag
// "operation personal 3".
QCoro::Task<QList<OperationPersonal>> loadVehicleRegistrations(QString operationId, QString engineId);

// Who holds a transponder key number, as typed.
struct KeyHolder {
    bool listed = false;               // the server lists holders of the number
    std::optional<Personal> person{};  // the first of them, unless that entry is no record
};
// Log tag "personal keys 1".
QCoro::Task<KeyHolder> loadKeyHolder(QString keyNumber);

// The readers of those two answers (a page); they fail with ConversionError.
QList<Personal> personsByName(const QJsonValue &answer);
KeyHolder firstHolder(const QJsonValue &answer);

// The operation's registrations (with onlyLeaders those with the function "Führer") grouped by
// vehicle in the vehicles' order and in their natural order within a group; a registration whose
// vehicle is not among the operation's is left out. A failed GET of the registrations is passed
// on unlogged: the callers log it under their tags. When the vehicles or the grouping fail, that
// is logged under "operation personal 1" and the list is empty.
QCoro::Task<QList<EnginePersonal>> loadAndSortEnginePersonal(QString operationId, bool onlyLeaders = false);

// Every registration of the operation, read before a new one is decided; an answer without a
// list under "data" fails. Log tag "personal save 1".
QCoro::Task<QList<OperationPersonal>> loadRegistrationsForCheck(QString operationId);

// The first registration of the same person (same personnel key), if any.
std::optional<OperationPersonal> chkForDouble(const QList<OperationPersonal> &registrations, const Personal &person);

// What happens with a person about to be registered on a vehicle.
struct RegistrationDecision {
    enum Kind {
        refuse,  // already registered: text is the alert's message
        save,    // saved at once with function
        ask,     // text is the question; "Ja" saves with function
    };
    Kind kind = refuse;
    QString text{};
    QString function{};
    bool operator==(const RegistrationDecision &other) const = default;
};

// The duplicate check over every registration of the operation, then for the vehicle: the
// special vehicles save at once, a crew member is asked about when the vehicle is full, a leader
// or driver when the function is taken.
RegistrationDecision decideRegistration(const QList<OperationPersonal> &registrations, const Personal &person,
                                        const OperationEngine &engine, FunctionCase choice);

// The registration that records the person on the vehicle in the function.
OperationPersonal newRegistration(const Personal &person, const OperationEngine &engine, const QString &operationId,
                                  const QString &function, bool certificateRequired);

}  // namespace torvel
