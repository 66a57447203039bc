#pragma once

// Starting coroutines and awaiting steps that may fail.
//
// launch() starts a coroutine and drops its task; whatever it throws and did not handle itself
// ends up in the diagnostic log under "unhandled", so no exception ever reaches the event loop.
// A page action is launched with its page as context and holds a PageGuard: after each await
// it calls check(), which ends the action with PageClosed once the page is gone. The launcher
// drops that quietly, and everything the action awaited unwinds with it, so a closed page is
// never touched again.
//
// settle(), attempt() and logFailure() await one step and decide what its failure becomes: the
// captured exception, "nothing" with a log entry, or the same failure with a log entry.
// PageClosed is no failure of a step: all three pass it on.

#include "debug_helper.h"
#include "errors.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <optional>
#include <type_traits>

namespace torvel {

// A page action stopped because its page is gone.
class PageClosed : public std::exception {
public:
    const char *what() const noexcept override { return "page closed"; }
};

// The page a coroutine works for, watched across its awaits.
class PageGuard {
public:
    explicit PageGuard(QObject *page) : m_page(page) {}

    bool alive() const { return !m_page.isNull(); }
    // Throws PageClosed when the page is gone.
    void check() const
    {
        if (!alive())
            throw PageClosed();
    }

private:
    QPointer<QObject> m_page;
};

// Starts a coroutine that belongs to no page. Every escaped exception is logged, PageClosed
// too: it cannot come from a task without a page.
void launch(QCoro::Task<void> task);

// Starts an action of the page context. It ends quietly with PageClosed once context is gone;
// every other escaped exception is logged, and so is a PageClosed while context still exists
// (the action then watched some other object).
void launch(QObject *context, QCoro::Task<void> task);

// What a step ended with: its value, or the exception it failed with.
template<typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template<>
struct Outcome<void> {
    std::exception_ptr failure;
};

bool isPageClosed(const std::exception_ptr &error);

// Awaits the task and captures its failure instead of passing it on (PageClosed passes).
template<typename T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    if (isPageClosed(outcome.failure))
        std::rethrow_exception(outcome.failure);
    co_return outcome;
}

// Awaits the task; a failure is added to the diagnostic log under tag (an empty tag logs
// nothing) and never escapes. Gives the value, or nothing when the task failed.
template<typename T>
QCoro::Task<std::optional<T>> attempt(QString tag, QCoro::Task<T> task)
{
    Outcome<T> outcome = co_await settle(std::move(task));
    if (outcome.failure && !tag.isEmpty())
        addLogMessage(tag, errorText(outcome.failure));
    co_return std::move(outcome.value);
}

// For a task without value: true when it completed, false when it failed.
QCoro::Task<bool> attempt(QString tag, QCoro::Task<void> task);

// Awaits the task; a failure is added to the diagnostic log under tag and passed on unchanged.
template<typename T>
QCoro::Task<T> logFailure(QString tag, QCoro::Task<T> task)
{
    Outcome<T> outcome = co_await settle(std::move(task));
    if (outcome.failure) {
        addLogMessage(tag, errorText(outcome.failure));
        std::rethrow_exception(outcome.failure);
    }
    T value = std::move(*outcome.value);
    co_return value;
}

QCoro::Task<void> logFailure(QString tag, QCoro::Task<void> task);

}  // namespace torvel
