import QtQuick
import QtQuick.Controls
import Torvel

// The shared list of operations. Pages give the title, the icon of the empty and error screens
// and which list they are (OperationsListBaseController.List).
DefaultScaffold {
    id: page

    property var arguments: ({})
    property int icon
    property alias list: controller.list

    drawer: MyNavigation {}
    actions: [
        ToolButton {
            visible: controller.canCreate
            Accessible.name: "Stabeinsatz anlegen"
            onClicked: controller.createStaffOperation()
            contentItem: Icon { codePoint: 43; size: 18; color: ProjectTheme.primaryText }
        },
        ToolButton {
            Accessible.name: "Neu laden"
            onClicked: controller.reload()
            contentItem: Icon { codePoint: Icons.ArrowsRotate; size: 18; color: ProjectTheme.primaryText }
        }
    ]

    OperationsListBaseController {
        id: controller
        Component.onCompleted: start()
    }

    EmptyScreen {
        anchors.fill: parent
        visible: controller.failed || (controller.allLoaded && listView.count === 0)
        text: controller.failed ? "Fehler bei der Abfrage von Einsätzen" : "Keine Einsätze vorhanden"
        iconCodePoint: page.icon
        onTapped: controller.reload()
    }

    ListView {
        id: listView
        anchors.fill: parent
        anchors.margins: 8
        visible: !controller.failed && count > 0
        spacing: 8
        clip: true
        model: controller.rows
        delegate: OperationListButton {
            required property int index
            required property var model
            width: ListView.view.width
            lines: model.lines
            kind: model.kind
            onTapped: controller.open(index)
        }
        footer: Item {
            width: ListView.view.width
            height: controller.allLoaded ? 0 : 64
            BusyIndicator {
                anchors.centerIn: parent
                running: !controller.allLoaded
                visible: running
            }
        }
        onAtYEndChanged: if (atYEnd) controller.loadMore()
        ScrollBar.vertical: ScrollBar {}
    }
}
