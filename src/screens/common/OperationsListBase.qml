import QtQuick
import Torvel

// The shared list of operations. Pages give the title, the icon of the empty and error screens
// and which list they are (OperationsListBaseController.List).
DefaultScaffold {
    id: page

    property int icon
    property alias list: controller.list

    navigationDrawer: true
    actions: [
        AppBarAction {
            visible: controller.canCreate
            text: "Stabeinsatz anlegen"
            iconCode: Icons.Plus
            onClicked: controller.createStaffOperation()
        },
        AppBarAction {
            text: "Neu laden"
            iconCode: Icons.ArrowsRotate
            onClicked: controller.reload()
        }
    ]

    ControllerList {
        anchors.fill: parent
        controller: OperationsListBaseController {
            id: controller
        }
        emptyText: "Keine Einsätze vorhanden"
        errorText: "Fehler bei der Abfrage von Einsätzen"
        iconCode: page.icon
    }
}
