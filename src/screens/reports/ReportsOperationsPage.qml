import QtQuick
import Torvel

// The operations that can still be documented: local copies of the open server operations and
// the operations created on this device (straight from the server on Windows).
DefaultScaffold {
    title: "Dokumentation/Bericht"
    navigationDrawer: true
    actions: [
        AppBarAction {
            visible: !controller.windows
            text: "Vom Server laden"
            iconCode: Icons.Download
            onClicked: controller.fetch()
        },
        AppBarAction {
            visible: !controller.windows
            text: "Neuer Einsatz"
            iconCode: Icons.Plus
            onClicked: controller.create()
        },
        AppBarAction {
            visible: controller.windows
            text: "Neu laden"
            iconCode: Icons.ArrowsRotate
            onClicked: controller.reload()
        }
    ]

    ReportsOperationsPageController {
        id: controller
        Component.onCompleted: start()
    }

    RecordList {
        anchors.fill: parent
        model: controller.rows
        emptyText: "Kein offener Einsatz vorhanden"
        iconCode: Icons.FireExtinguisher
        plainTextColor: ProjectTheme.mutedText
        onRowTapped: index => controller.open(index)
    }
}
