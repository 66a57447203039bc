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

    OperationsListBaseController {
        id: controller
        Component.onCompleted: start()
    }

    RecordList {
        anchors.fill: parent
        model: controller.rows
        failed: controller.failed
        moreToLoad: !controller.allLoaded
        emptyText: "Keine Einsätze vorhanden"
        errorText: "Fehler bei der Abfrage von Einsätzen"
        iconCode: page.icon
        onRowTapped: index => controller.open(index)
        onScreenTapped: controller.reload()
        onEndReached: controller.loadMore()
    }
}
