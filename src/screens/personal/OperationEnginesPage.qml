import QtQuick
import Torvel

// An operation's vehicles for the registration; closing the registration for those who may.
DefaultScaffold {
    id: page

    title: controller.title
    actions: [
        AppBarAction {
            visible: controller.canClose
            text: "Erfassung abschließen"
            iconCode: Icons.CircleXmark
            onClicked: controller.closeRegistration()
        },
        AppBarAction {
            text: "Neu laden"
            iconCode: Icons.ArrowsRotate
            onClicked: controller.reload()
        }
    ]

    ControllerList {
        anchors.fill: parent
        controller: OperationEnginesPageController {
            id: controller
            operation: page.arguments.operation
        }
        emptyText: "Keine Fahrzeuge gefunden"
        iconCode: Icons.Truck
    }
}
