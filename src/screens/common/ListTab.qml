import QtQuick
import Torvel

// A tab page that is a list (a ListPageController bound to the tab's operation and whether it
// is in front). A page states its controller and its screens:
//
//     ListTab {
//         id: tab
//         controller: AddressesPageController { operation: tab.operation; active: tab.active }
//         emptyText: "Keine Adressen vorhanden"
//         iconCode: Icons.AddressBook
//     }
NavigationTabPage {
    id: tab

    property ListPageController controller: null
    list: controller
    property alias emptyText: list.emptyText
    property alias errorText: list.errorText
    property alias iconCode: list.iconCode
    property alias iconSolid: list.iconSolid
    property alias firstSmallLine: list.firstSmallLine

    ControllerList {
        id: list
        anchors.fill: parent
        controller: tab.controller
    }
}
