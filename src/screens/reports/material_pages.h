#pragma once

// "Material": the consumables and equipment used at an operation with their amounts, and the
// editor that adds, changes or deletes one. A material is picked from the master data or typed
// freely; a name that equals a master material's exactly takes its numbers, group,
// description and unit.

#include "editor_page_controller.h"
#include "material_model.h"
#include "operation_material_model.h"
#include "list_page.h"


namespace torvel {

// The row of a material: its name, the amount with its unit and, small, the description when
// there is one.
Row materialListButton(const OperationMaterial &material);

class MaterialsPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MaterialsPageController(QObject *parent = nullptr);

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
};

// Values: "bezeichnung" and "gesamtanzahl" (the amount as text, "2.50"), both required. A
// failed save is not logged; a failed delete is logged under "materials 3".
class MaterialEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit MaterialEditPageController(QObject *parent = nullptr);

    // Loads the master data behind the overlay "Material laden..." into the suggestions of the
    // name (the master materials' names by code units); a failure leaves them empty and shows
    // "Fehler beim Laden" (the loader has logged it under "materials 1").
    QCoro::Task<void> loadMaterials();

protected:
    void opened(const QVariantMap &arguments) override;
    QString saveTag() const override { return QString(); }
    QString deleteTag() const override;
    QCoro::Task<QVariant> submit() override;

private:
    QList<MaterialModel> m_materials;
};

}  // namespace torvel
