import QtQuick
import Torvel

// "Kräfte": the service times of every registered person; a tap corrects them.
ListTab {
    id: tab
    controller: PersonalTimeEditPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Kein Personal vorhanden"
    iconCode: Icons.Users
}
