#pragma once

// "Material": the consumables and equipment used at an operation with their amounts, and the
// editor that adds, changes or deletes one. A material is picked from the master data or typed
// freely; a name that equals a master material's exactly takes its numbers, group,
// description and unit.

#include "editor_page_controller.h"
#include "material_model.h"
#include "operation_material_model.h"
#include "operation_tabs.h"

#include <QVariantList>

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
    QCoro::Task<QList<ListedRecord>> loadRecords(QString operationId) override;
};

// Values: "bezeichnung" and "gesamtanzahl" (the amount as text, "2.50"), both required. A
// failed save is not logged; a failed delete is logged under "materials 3".
class MaterialEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
    // The suggestions of the name: the master materials' names by code units, [{value: name}].
    Q_PROPERTY(QVariantList materials READ materials NOTIFY materialsChanged)
public:
    explicit MaterialEditPageController(QObject *parent = nullptr);

    QVariantList materials() const;
    // Loads the master data behind the overlay "Material laden..."; a failure leaves it empty
    // and shows "Fehler beim Laden" (the loader has logged it under "materials 1").
    QCoro::Task<void> loadMaterials();

signals:
    void materialsChanged();

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override { return QString(); }
    QString deleteTag() const override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;
    QCoro::Task<void> erase() override;

private:
    OperationMaterial m_edited;  // the material given to the page; none when one is added
    QList<MaterialModel> m_materials;
};

}  // namespace torvel
