#pragma once

// The rows of messages, alarm loops and vehicles, shared by the operation view, the staff pages
// and the personnel registration.

#include "message_model.h"
#include "operation_engine_model.h"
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

}  // namespace torvel
