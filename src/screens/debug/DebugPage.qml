import QtQuick
import QtQuick.Controls
import Torvel

// The diagnostic log as selectable text; the waste bin empties it without asking.
DefaultScaffold {
    id: page

    title: "Fehlersuche"
    navigationDrawer: true
    actions: [
        AppBarAction {
            text: "Log leeren"
            iconCode: Icons.Trash
            onClicked: controller.clear()
        }
    ]

    DebugPageController {
        id: controller
    }

    Rectangle {
        anchors.fill: parent
        color: "white"

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: log.paintedHeight
            clip: true
            ScrollBar.vertical: ScrollBar {}

            TextEdit {
                id: log
                width: flick.width
                text: controller.text
                readOnly: true
                selectByMouse: true
                persistentSelection: true
                wrapMode: TextEdit.Wrap
                font.pixelSize: 16
                color: ProjectTheme.bodyText
                Accessible.name: "Protokoll"
                Accessible.role: Accessible.EditableText
                Accessible.readOnly: true

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }
                TapHandler {
                    acceptedDevices: PointerDevice.TouchScreen
                    onLongPressed: menu.popup()
                }
            }
        }

        // Reading only: copy and select all, no cut or paste.
        Menu {
            id: menu
            MenuItem {
                text: "Kopieren"
                enabled: log.selectedText.length > 0
                onTriggered: log.copy()
            }
            MenuItem {
                text: "Alles auswählen"
                onTriggered: log.selectAll()
            }
        }
    }
}
