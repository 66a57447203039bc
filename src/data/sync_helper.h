#pragma once

// Synchronising an operation's local copy and notes with the server.

#include "local_operation_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <optional>

namespace torvel {

// What a synchronisation asked for while another one of the same operation runs does: wait for
// it and then run (the user asked), or not run at all (the periodic run).
enum class SyncBusy { wait, skip };

// Brings the operation's local notes and report text in line with the server and completes
// with the operation as it left it (report text, leader), which the caller takes over; nothing
// when it was skipped. The exchange itself is not built yet: the call completes at once with
// the operation as it was given, without sending anything.
QCoro::Task<std::optional<LocalOperation>> syncOperationToRemoteServer(LocalOperation operation, SyncBusy busy = SyncBusy::wait);

}  // namespace torvel
