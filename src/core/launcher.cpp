#include "launcher.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// Runs the task to its end. PageClosed is dropped when it comes from the closed page context;
// whatever else escapes is logged.
QCoro::Task<void> guarded(QCoro::Task<void> task, QPointer<QObject> context, bool pageAction)
{
    std::exception_ptr escaped;
    try {
        co_await std::move(task);
    } catch (...) {
        escaped = std::current_exception();
    }
    if (!escaped || (pageAction && !context && isPageClosed(escaped)))
        co_return;
    addLogMessage(u"unhandled"_s, errorText(escaped));
}

}  // namespace

void launch(QCoro::Task<void> task)
{
    // The returned task is dropped; its coroutine runs on and frees itself when it ends.
    guarded(std::move(task), nullptr, false);
}

void launch(QObject *context, QCoro::Task<void> task)
{
    guarded(std::move(task), context, true);
}

bool isPageClosed(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const PageClosed &) {
        return true;
    } catch (...) {
    }
    return false;
}

QCoro::Task<bool> attempt(QString tag, QCoro::Task<void> task)
{
    const Outcome<void> outcome = co_await settle(std::move(task));
    if (outcome.failure && !tag.isEmpty())
        addLogMessage(tag, errorText(outcome.failure));
    co_return !outcome.failure;
}

QCoro::Task<void> logFailure(QString tag, QCoro::Task<void> task)
{
    const Outcome<void> outcome = co_await settle(std::move(task));
    if (outcome.failure) {
        addLogMessage(tag, errorText(outcome.failure));
        std::rethrow_exception(outcome.failure);
    }
}

}  // namespace torvel
