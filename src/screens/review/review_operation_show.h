#pragma once

// "Einsatz freigeben": the reviewer reads the operation's signed report, then releases the
// operation (status "3"; with his own signature on the report when asked) or rejects it
// (status "1"). Either closes the view with true, so the review list reloads.
//
// Releasing with signature needs the report: the button waits for it, and a call before it is
// loaded (or when it failed to load, or there is none) is refused before anything is sent, so
// that the operation is never released without the signature asked for.

#include "launcher.h"
#include "operation_report_model.h"
#include "page_controller.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace torvel {

class ReviewOperationShowController : public torvel::PageController {
    Q_OBJECT
    QML_ELEMENT
    // "Einsatz freigeben: <operation title>"
    Q_PROPERTY(QString heading READ heading NOTIFY operationChanged)
    // "Bericht wird geladen...", "Bericht von <name> signiert", "Bericht nicht signiert" or, when
    // the operation has no report, "Kein Bericht vorhanden".
    Q_PROPERTY(QString reportCaption READ reportCaption NOTIFY reportChanged)
    // The report is there: it can be shown and signed.
    Q_PROPERTY(bool reportLoaded READ reportLoaded NOTIFY reportChanged)
public:
    explicit ReviewOperationShowController(QObject *parent = nullptr);

    QString title() const override;
    QString heading() const;
    QString reportCaption() const;
    bool reportLoaded() const { return m_report.has_value(); }

    // The view's actions: once it is there, "Bericht anzeigen", "Einsatz freigeben",
    // "Freigeben und Signieren", "Einsatz zurückweisen".
    Q_INVOKABLE void start() { launch(this, loadReport()); }
    // The loaded report in the preview.
    Q_INVOKABLE void showReport();
    Q_INVOKABLE void release(bool sign) { launch(this, decide(true, sign)); }
    Q_INVOKABLE void reject() { launch(this, decide(false, false)); }

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> loadReport();
    QCoro::Task<void> decide(bool release, bool sign);

signals:
    void reportChanged();

private:
    enum class Loading { running, done, failed };

    Loading m_loading = Loading::running;
    std::optional<OperationReport> m_report;
};

}  // namespace torvel
