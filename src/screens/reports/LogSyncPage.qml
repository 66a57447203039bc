import QtQuick
import Torvel

// "Online Einsatz zuordnen": the open server operations, one of which takes over the notes of
// the operation made on this device.
DefaultScaffold {
    id: page

    title: controller.title

    ControllerList {
        anchors.fill: parent
        controller: LogSyncPageController {
            id: controller
            operation: page.arguments.operation
        }
        emptyText: "Kein offener Einsatz vorhanden"
        iconCode: Icons.FireExtinguisher
    }
}
