import QtQuick
import Torvel

// "Fahrzeuge": the operation's vehicles; a row opens its editor, the standby does not.
ListTab {
    id: tab
    controller: EnginesShowPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Fahrzeuge vorhanden"
    iconCode: Icons.Truck
}
