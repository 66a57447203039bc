/*
 * Ties the loading overlay to a guard object and runs writes under it. m_pending marks the guard
 * that still owes the dismissal. writeStep() turns a failed write into a toast and false, so its
 * caller gets no exception from the write.
 */
#include "page_action.h"

#include "launcher.h"
#include "ui_port.h"

namespace torvel {

OverlayGuard::OverlayGuard(const QString &text) : m_pending(true)
{
    uiPort().showLoading(text);
}

OverlayGuard OverlayGuard::joining(const QString &text)
{
    if (!uiPort().isLoadingShown())
        uiPort().showLoading(text);
    return joining();
}

OverlayGuard OverlayGuard::joining()
{
    OverlayGuard guard;
    guard.m_pending = true;
    return guard;
}

OverlayGuard::OverlayGuard(OverlayGuard &&other) noexcept : m_pending(other.m_pending)
{
    // Without this the moved-from guard's destructor would dismiss the overlay too.
    other.m_pending = false;
}

OverlayGuard::~OverlayGuard()
{
    dismiss();
}

void OverlayGuard::dismiss()
{
    if (!m_pending)
        return;
    // Cleared first, so a later call, such as the destructor's after writeStep() has dismissed,
    // does nothing.
    m_pending = false;
    uiPort().dismissLoading();
}

namespace {

QCoro::Task<void> valueDropped(QCoro::Task<QJsonValue> write)
{
    co_await std::move(write);
}

}  // namespace

QString writeFailureText(const std::exception_ptr &failure, const QString &failureText)
{
    return isOfflineError(failure) ? OfflineError().text() : failureText;
}

// The texts are taken by value because failureText and tag are read after the suspension, when a
// caller's temporaries may be gone.
QCoro::Task<bool> writeStep(QString overlayText, QString tag, QString failureText, QCoro::Task<void> write)
{
    OverlayGuard overlay(overlayText);
    const Outcome<void> outcome = co_await settle(std::move(write));
    overlay.dismiss();
    if (outcome.failure) {
        // An empty tag skips the log entry but not the toast.
        if (!tag.isEmpty())
            addLogMessage(tag, errorText(outcome.failure));
        uiPort().showError(writeFailureText(outcome.failure, failureText));
    }
    co_return !outcome.failure;
}

QCoro::Task<bool> writeStep(QString overlayText, QString tag, QString failureText, QCoro::Task<QJsonValue> write)
{
    QCoro::Task<void> dropped = valueDropped(std::move(write));
    const bool written = co_await writeStep(std::move(overlayText), std::move(tag), std::move(failureText), std::move(dropped));
    co_return written;
}

}  // namespace torvel
