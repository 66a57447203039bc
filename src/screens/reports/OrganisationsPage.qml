import QtQuick
import Torvel

// "Organisationen": the organisations, authorities and companies that supported the operation.
ListTab {
    id: tab
    controller: OrganisationsPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Organisationen vorhanden"
    iconCode: Icons.Building
}
