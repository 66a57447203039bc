#include "launcher.h"

#include "debug_helper.h"
#include "errors.h"

namespace {
QCoro::Task<void> guarded(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        addLogMessage(QStringLiteral("unhandled"), errorText(std::current_exception()));
    }
}
}  // namespace

void launch(QCoro::Task<void> task)
{
    // The returned task is dropped; its coroutine runs on and frees itself when it ends.
    guarded(std::move(task));
}
