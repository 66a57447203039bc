#pragma once

// Synchronising an operation's local copy and notes with the server.

#include "local_operation_model.h"

#include <QCoro/QCoroTask>

namespace torvel {

// Brings the operation's local notes and report text in line with the server. The exchange
// itself is not built yet: the call completes at once without sending anything.
QCoro::Task<void> syncOperationToRemoteServer(LocalOperation operation);

}  // namespace torvel
