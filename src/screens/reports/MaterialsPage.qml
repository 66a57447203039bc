import QtQuick
import Torvel

// "Material": the consumables and equipment used at the operation with their amounts.
ListTab {
    id: tab
    controller: MaterialsPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Materialien vorhanden"
    iconCode: Icons.BoxesStacked
}
