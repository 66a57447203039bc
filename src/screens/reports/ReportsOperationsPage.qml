import QtQuick
import QtQuick.Controls
import Torvel

// The operations that can still be documented: local copies of the open server operations and
// the operations created on this device (straight from the server on Windows).
DefaultScaffold {
    id: page

    property var arguments: ({})

    title: "Dokumentation/Bericht"
    drawer: MyNavigation {}
    actions: [
        ToolButton {
            visible: !controller.windows
            Accessible.name: "Vom Server laden"
            onClicked: controller.fetch()
            contentItem: Icon { codePoint: Icons.Download; size: 18; color: ProjectTheme.primaryText }
        },
        ToolButton {
            visible: !controller.windows
            Accessible.name: "Neuer Einsatz"
            onClicked: controller.create()
            contentItem: Icon { codePoint: 43; size: 18; color: ProjectTheme.primaryText }
        },
        ToolButton {
            visible: controller.windows
            Accessible.name: "Neu laden"
            onClicked: controller.reload()
            contentItem: Icon { codePoint: Icons.ArrowsRotate; size: 18; color: ProjectTheme.primaryText }
        }
    ]

    ReportsOperationsPageController {
        id: controller
        Component.onCompleted: start()
    }

    EmptyScreen {
        anchors.fill: parent
        visible: list.count === 0
        text: "Kein offener Einsatz vorhanden"
        iconCodePoint: Icons.FireExtinguisher
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: 8
        visible: count > 0
        spacing: 8
        clip: true
        model: controller.rows
        delegate: OperationListButton {
            required property int index
            required property var model
            width: ListView.view.width
            lines: model.lines
            kind: model.kind
            plainTextColor: ProjectTheme.mutedText
            onTapped: controller.open(index)
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
