#pragma once

// "Personal: <vehicle>: <operation> - Personalerfassung": the persons registered on one vehicle,
// leaders first. A tap changes the person's certificate request, a long press removes the
// person; the bar adds persons by transponder or from a department's list.

#include "vehicle_page.h"
#include "operation_personal_model.h"

namespace torvel {

class OperationPersonalPageController : public torvel::VehicleListPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OperationPersonalPageController(QObject *parent = nullptr);

    QString title() const override;

    // The bar's actions.
    Q_INVOKABLE void transponder() { launch(this, addByTransponder()); }
    Q_INVOKABLE void addFromList() { launch(this, addFromMembers()); }
    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> addByTransponder();
    QCoro::Task<void> addFromMembers();

protected:
    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;
    QCoro::Task<void> pressedAndHeld(ListedRecord record) override;

private:
    Row rowOf(const OperationPersonal &registration) const;
};

}  // namespace torvel
