/*
 * Lists the materials used in an operation and edits one of them with the help of the server's
 * master materials. The editor fills its form at once and then loads the master list into
 * m_materials, which serves twice: its names become the suggestions for the name field, and submit
 * searches it for the details that belong to the typed name. What is saved goes to the server
 * through storeRecord.
 */
#include "material_pages.h"

#include "app_routing.h"
#include "record_writer.h"
#include "format_helper.h"
#include "page_action.h"
#include "remote_helper.h"
#include "ui_port.h"

#include <algorithm>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
const QString nameKey = u"bezeichnung"_s;
const QString countKey = u"gesamtanzahl"_s;
}  // namespace

Row materialListButton(const OperationMaterial &material)
{
    Row row;
    row.lines << material.name << formatNumber(material.count) + u' ' + material.unit;
    if (!material.description.isEmpty())
        row.lines << material.description;
    row.firstSmallLine = 2;
    return row;
}

MaterialsPageController::MaterialsPageController(QObject *parent)
    // The loader logs a failure under "materials 2" itself.
    : RecordListTabController(recordListOptions(u"Material laden..."_s), Routes::reportsOperationsMaterialsEdit, u"material"_s,
                              parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> MaterialsPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationMaterial> materials = co_await loadRemoteOperationMaterials(operationId);
    co_return listedRecords(materials, materialListButton);
}

MaterialEditPageController::MaterialEditPageController(QObject *parent)
    : EditorPageController({{nameKey, u"Material"_s, FormField::Text, u"Bitte geben Sie eine Bezeichnung ein"_s, u"Bezeichnung"_s},
                            {countKey, u"Anzahl"_s, FormField::Number, u"Bitte geben Sie eine Anzahl ein"_s}},
                           parent)
{
    setRecordKind(recordKind<OperationMaterial>(u"material"_s, u"Material"_s, URLType::operationMaterials));
}

void MaterialEditPageController::opened(const QVariantMap &)
{
    QVariantMap values{{nameKey, QString()}, {countKey, QString()}};
    // The count is shown through formatNumber and read back by parseLocalNumber in submit, so the
    // two have to agree on the number format.
    if (const std::optional<OperationMaterial> edited = editedRecord<OperationMaterial>())
        values = {{nameKey, edited->name}, {countKey, formatNumber(edited->count)}};
    setValues(values);
    launch(this, loadMaterials());
}

QCoro::Task<void> MaterialEditPageController::loadMaterials()
{
    PageGuard page(this);
    OverlayGuard overlay(u"Material laden..."_s);
    const QString unlogged;  // loadRemoteMaterials logs its own failure
    std::optional<QList<MaterialModel>> loaded = co_await attempt(unlogged, loadRemoteMaterials());
    page.check();
    overlay.dismiss();
    // The form stays open with its values; only the suggestions and the master details are
    // missing.
    if (!loaded) {
        uiPort().showError(u"Fehler beim Laden"_s);
        co_return;
    }
    // QString's < compares character codes, not by the rules of a language: "Zange" comes before
    // "axt", and "Öl" after both.
    std::sort(loaded->begin(), loaded->end(), [](const MaterialModel &a, const MaterialModel &b) { return a.name < b.name; });
    // Kept for submit, which needs the whole records and not just the suggested names.
    m_materials = std::move(*loaded);
    QVariantList suggestions;
    for (const MaterialModel &material : m_materials)
        suggestions << QVariantMap{{u"value"_s, material.name}};
    setOffers(nameKey, suggestions);
}

QString MaterialEditPageController::deleteTag() const
{
    return u"materials 3"_s;
}

QCoro::Task<QVariant> MaterialEditPageController::submit()
{
    // The material is sent anew with an empty id: a master material of exactly the typed name
    // gives its numbers, group, description and unit; any other name is sent as typed with the
    // numbers "-1".
    OperationMaterial material;
    material.operationId = operation().id;
    material.name = text(nameKey);
    // The match is exact, upper and lower case included: "schlauch" does not find "Schlauch". Of
    // several masters with the same name the first in the list is taken.
    const auto master = std::find_if(m_materials.cbegin(), m_materials.cend(),
                                     [&material](const MaterialModel &candidate) { return candidate.name == material.name; });
    if (master != m_materials.cend()) {
        material.idNumber = master->idNumber;
        material.idNumber1 = master->idNumber1;
        material.group = master->group;
        material.description = master->description;
        material.unit = master->unit;
    }
    material.count = parseLocalNumber(text(countKey));
    // Nothing of the edited record but its id is carried over. Without an id the body is built by
    // toParams(true) for a new record; with one it is toParams(false), and the id goes to
    // storeRecord separately.
    const std::optional<QString> id = editedId();
    const JsonParams body = material.toParams(!id);

    co_await storeRecord(URLType::operationMaterials, id, body);
    co_return QVariant();
}

}  // namespace torvel
