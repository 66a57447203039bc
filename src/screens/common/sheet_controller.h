#pragma once

// The controller of a bottom sheet (SheetForm.qml, opened with uiPort().showBottomSheet): it
// holds the sheet's declared fields and values (FormController), validates them, and ends the
// sheet with a result the opener awaits. The sheet stays open while its work runs (it cannot be
// dismissed meanwhile) and may show an alert or a toast above itself; work() gives the result
// that closes the sheet, or nothing to keep it open for another try.
//
//     class TransponderSheetController : public torvel::SheetController {
//         ... fields {{u"key"_s, u"Transponder"_s, FormField::Number, {}, {}, false, 1, false}}
//         QCoro::Task<std::optional<QVariant>> work() override;  // looks the key up
//     };

#include "form_controller.h"
#include "launcher.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace torvel {

class SheetController : public torvel::FormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each sheet creates the controller of its own kind.")
    // The sheet's work runs: it stays open.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    bool busy() const { return m_busy; }

    // The view's actions: the confirming button (and Enter on the last field), the cancelling one.
    Q_INVOKABLE void submit() { launch(this, submitSheet()); }
    Q_INVOKABLE void cancel();

    // The steps behind submit(); awaited directly by tests.
    QCoro::Task<void> submitSheet();

signals:
    void busyChanged();
    // The sheet closes with the result (invalid: without one).
    void finished(const QVariant &result);
    // The work ended without a result (nothing found, an alert confirmed, a failure told): the
    // sheet stays open for another try.
    void keptOpen();

protected:
    SheetController(QList<FormField> fields, QObject *parent);

    // Whether the sheet refuses after the fields validated: nothing goes on, any text is shown
    // as an error toast (an empty one stops silently).
    virtual std::optional<QString> refusal() const { return std::nullopt; }
    // The sheet's work; its value closes the sheet with it, nothing keeps it open. A failure is
    // logged under failureTag() and answered with failureText(); the sheet stays open.
    virtual QCoro::Task<std::optional<QVariant>> work() = 0;
    virtual QString failureTag() const { return QString(); }
    virtual QString failureText() const { return QStringLiteral("Fehler beim Speichern"); }

private:
    void setBusy(bool busy);

    bool m_busy = false;
};

}  // namespace torvel
