#include "sync_helper.h"

namespace torvel {

QCoro::Task<std::optional<LocalOperation>> syncOperationToRemoteServer(LocalOperation operation, SyncBusy busy)
{
    Q_UNUSED(busy)
    co_return operation;
}

}  // namespace torvel
