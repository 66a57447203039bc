#pragma once

// The rows of messages, alarm loops, vehicles and persons, shared by the operation view, the staff
// pages, the personnel registration and its lists.

#include "message_model.h"
#include "operation_engine_model.h"
#include "operation_model.h"
#include "operation_personal_model.h"
#include "personal_model.h"
#include "row_list_model.h"
#include "strip_model.h"

namespace torvel {

// Date and time, then ": von <sender> für <receiver>" when both are given, ": <sender>" when only
// the sender is, else nothing more.
QString messageHeadline(const Message &message);

// The headline, the type's name and the subject (when given) in bold, the message text small;
// with attachment a paper clip at the right.
Row messagesListButton(const Message &message, bool attachment = false);

// The description, and the date and time small below it.
Row stripListButton(const Strip &strip);

// The radio call name, with showCrew followed by " (<crew>)" unless it is the standby
// "Bereitschaft"; the type; and, small, departure and end of deployment when at least one is
// known ("05.03. 14:07 Uhr - 05.03. 16:30 Uhr", or the one that is).
Row enginesListButton(const OperationEngine &engine, bool showCrew);

// A registration's status icon: a person with a check for a leader who asked for a certificate,
// a person for a leader, a clipboard with a check for anyone else who asked; red for the
// operation's leader, else black at 54 %. Nothing for anyone else.
std::optional<RowListModel::Marker> personalOperationButtonIcon(const OperationPersonal &registration, const Operation &operation);

// "<last name>, <first name>".
Row personalListButton(const Personal &person);

// A registration: the vehicle's name when one is given, "<last name>, <first name>", and small
// the function, followed by "/Einsatzleiter" when an operation is given whose leader it is.
Row operationPersonalListButton(const OperationPersonal &registration, const Operation *operation = nullptr,
                                const OperationEngine *engine = nullptr);

}  // namespace torvel
