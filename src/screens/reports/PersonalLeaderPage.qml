import QtQuick
import Torvel

// "Einsatzleiter": the vehicle leaders; a tap makes one the operation's leader (red icon).
ListTab {
    id: tab
    controller: PersonalLeaderPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Kein Personal vorhanden"
    iconCode: Icons.Users
    firstSmallLine: 2
}
