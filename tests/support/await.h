#pragma once

// Waiting for a coroutine inside a test. QCoro::waitFor loses an exception thrown by the task
// and hangs; this wrapper catches it and rethrows it once the wait is over.

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace torvel {

using namespace Qt::StringLiterals;

namespace detail {
template<typename T>
QCoro::Task<void> captureInto(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error)
{
    try {
        result = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}

inline QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::exception_ptr &error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
}  // namespace detail

// Runs the task to its end and returns its value or rethrows its exception.
template<typename T>
T await(QCoro::Task<T> task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::captureVoid(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        QCoro::waitFor(detail::captureInto(std::move(task), result, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

// Runs the task and returns the exception it failed with (null when it completed).
template<typename T>
std::exception_ptr awaitFailure(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// Runs the task and returns the exception of type E it failed with; fails the test otherwise.
#define AWAIT_THROWS(E, task, var)                                                                                               \
    std::optional<E> var;                                                                                                        \
    try {                                                                                                                        \
        await(task);                                                                                                             \
    } catch (const E &caught) {                                                                                                  \
        var.emplace(caught);                                                                                                     \
    } catch (const std::exception &other) {                                                                                      \
        QFAIL(qPrintable(u"unexpected exception: "_s + QString::fromUtf8(other.what())));                                        \
    }                                                                                                                            \
    if (!var)                                                                                                                    \
        QFAIL("expected " #E ", the task completed");

}  // namespace torvel
