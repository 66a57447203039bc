#pragma once

// Registering a person on a vehicle of an operation, as the registration pages run it: the
// function sheet, the checks, the questions and the save; and the lookup by transponder.

#include "local_operation_model.h"
#include "operation_engine_model.h"
#include "personal_model.h"

#include <QCoro/QCoroTask>

namespace torvel {

// Asks for the person's function and certificate, checks the operation's registrations and
// creates the registration; true when one was created. Nothing is saved when the sheet is
// dismissed, the person is registered already or a conflict is not confirmed.
QCoro::Task<bool> selectUserDetails(Personal person, LocalOperation operation, OperationEngine engine);

// Creates the registration ("Erfolgreich" or "Fehler beim Speichern"); true when it was created.
QCoro::Task<bool> savePersonal(Personal person, OperationEngine engine, LocalOperation operation, QString function,
                               bool certificateRequired);

// The transponder dialog; a person found by the typed key number is registered as above.
QCoro::Task<bool> loadTransponder(LocalOperation operation, OperationEngine engine);

}  // namespace torvel
