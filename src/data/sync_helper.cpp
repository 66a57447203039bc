/*
 * Completes at once and leaves the operation unread.
 */
#include "sync_helper.h"

namespace torvel {

QCoro::Task<void> syncOperationToRemoteServer(LocalOperation operation)
{
    // The co_return makes this a coroutine, which supplies the returned task.
    Q_UNUSED(operation)
    co_return;
}

}  // namespace torvel
