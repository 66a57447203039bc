import QtQuick
import Torvel

// A sub-tab listing one kind of record of the operation. A page states its controller (a
// RecordListTabController bound to the tab's operation and active) and its empty screen:
//
//     RecordListTab {
//         id: tab
//         controller: AddressesPageController { operation: tab.operation; active: tab.active }
//         emptyText: "Keine Adressen vorhanden"
//         iconCode: Icons.AddressBook
//     }
NavigationTabPage {
    id: tab

    property RecordListTabController controller: null
    property alias emptyText: list.emptyText
    property alias iconCode: list.iconCode
    property alias iconSolid: list.iconSolid
    property alias firstSmallLine: list.firstSmallLine

    Component.onCompleted: if (controller !== null) controller.start()

    RecordList {
        id: list
        anchors.fill: parent
        model: tab.controller !== null ? tab.controller.rows : null
        onRowTapped: index => tab.controller.open(index)
    }
}
