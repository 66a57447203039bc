#pragma once

// The rows of messages and alarm loops, shared by the operation view and the staff pages.

#include "message_model.h"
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

}  // namespace torvel
