#pragma once

// The loading overlay for the length of a page step. A guard that took on the overlay dismisses
// it when it ends, also when the step ends early (a failure, PageClosed), or earlier with
// dismiss() before a toast. writeStep() is the one way a page shows a write of a record.

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>

namespace torvel {

class OverlayGuard {
public:
    // No overlay: nothing is shown or dismissed (a silent step).
    OverlayGuard() = default;
    // Shows the overlay with the text.
    explicit OverlayGuard(const QString &text);
    // A step that ends the loading under way: shows the overlay with the text unless one is
    // showing already, and dismisses the overlay when it ends either way.
    static OverlayGuard joining(const QString &text);
    // The same, showing nothing.
    static OverlayGuard joining();

    OverlayGuard(OverlayGuard &&other) noexcept;
    OverlayGuard &operator=(OverlayGuard &&) = delete;
    ~OverlayGuard();

    // Dismisses the overlay now; the end of the guard then does nothing.
    void dismiss();
    // A step awaited next takes the overlay on and dismisses it; this guard no longer does.
    void handOver() { m_pending = false; }

private:
    bool m_pending = false;  // the overlay is still to be dismissed by this guard
};

// The error toast of a write that failed: the page's failureText, or, for a write the app did
// not send because it works without its server, "Ohne Verbindung zum Server nicht verfügbar".
QString writeFailureText(const std::exception_ptr &failure, const QString &failureText);

// A write shown to the user: the overlay with overlayText while it runs; a failure is logged
// under tag and answered with the error toast of writeFailureText. True when the write
// succeeded; the caller shows its success and checks its page.
QCoro::Task<bool> writeStep(QString overlayText, QString tag, QString failureText, QCoro::Task<void> write);
QCoro::Task<bool> writeStep(QString overlayText, QString tag, QString failureText, QCoro::Task<QJsonValue> write);

}  // namespace torvel
