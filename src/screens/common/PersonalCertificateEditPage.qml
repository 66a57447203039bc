import QtQuick
import Torvel

// "Bescheinigungen": who asked for an employer certificate; a tap turns the request.
ListTab {
    id: tab
    controller: PersonalCertificateEditPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Kein Personal vorhanden"
    iconCode: Icons.Users
}
