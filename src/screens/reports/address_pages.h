#pragma once

// "Adressen": the parties of an operation (injured party, causer, owner, cost bearer; one party
// may hold several roles) and the editor that adds, changes or deletes one.

#include "address_model.h"
#include "editor_page_controller.h"
#include "list_page.h"

namespace torvel {

// The row of a party: its roles, first and last name, and, small, the address when it has one.
Row addressListButton(const OperationAddress &address);

class AddressesPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AddressesPageController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
};

// Values: the nine texts and the four role flags (bool) under their JSON keys. "name2"
// ("Vorname/Firma") is required. A failed save is not logged; a failed delete is logged under
// "operation addresses 3".
class AddressEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AddressEditPageController(QObject *parent = nullptr);

protected:
    void opened(const QVariantMap &arguments) override;
    QString saveTag() const override { return QString(); }
    QString deleteTag() const override;
    QCoro::Task<QVariant> submit() override;
};

}  // namespace torvel
