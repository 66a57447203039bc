#pragma once

// "Fahrzeuge: <operation> - Personalerfassung": the vehicles of an operation open for
// registration; a vehicle opens its persons. Users who may change operations close the
// registration here, and the page then returns true.

#include "list_page.h"

namespace torvel {

class OperationEnginesPageController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canClose READ canClose CONSTANT)
public:
    explicit OperationEnginesPageController(QObject *parent = nullptr);

    QString title() const override;
    bool canClose() const;

    // The view's action "Erfassung abschließen".
    Q_INVOKABLE void closeRegistration() { launch(this, closeAndReturn()); }
    // The steps behind it; awaited directly by tests.
    QCoro::Task<void> closeAndReturn();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;
};

}  // namespace torvel
