import QtQuick
import Torvel

// The persons on one vehicle: a tap changes the certificate request, a long press removes.
DefaultScaffold {
    id: page

    title: controller.title
    actions: [
        AppBarAction {
            text: "Transponder"
            iconCode: Icons.Wifi
            onClicked: controller.transponder()
        },
        AppBarAction {
            text: "Personal hinzufügen"
            iconCode: Icons.Plus
            onClicked: controller.addFromList()
        }
    ]

    ControllerList {
        anchors.fill: parent
        controller: OperationPersonalPageController {
            id: controller
            operation: page.arguments.operation
            engine: page.arguments.engine
        }
        emptyText: "Kein Personal zugeordnet"
        iconCode: Icons.Users
        firstSmallLine: 1
    }
}
