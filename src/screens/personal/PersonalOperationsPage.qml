import QtQuick
import Torvel

// The module's first page: open operations, refreshed every 60 seconds.
DefaultScaffold {
    title: "Einsätze - Personalerfassung"
    navigationDrawer: true
    actions: [
        AppBarAction {
            text: "Neu laden"
            iconCode: Icons.ArrowsRotate
            onClicked: controller.reload()
        }
    ]

    ControllerList {
        anchors.fill: parent
        controller: PersonalOperationsPageController {
            id: controller
        }
        emptyText: controller.noRights ? "Sie haben keine Rechte für dieses Modul"
                                       : "Kein Einsatz anliegend, Aktualisierung in " + controller.countdown + " Sekunden"
        iconCode: Icons.FireExtinguisher
    }
}
