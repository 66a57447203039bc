import QtQuick
import QtQuick.Controls
import Torvel

// Short notes at the bottom of the window, above dialogs: show("success" | "error", text). Each
// hides itself after `duration` ms; several at once stack upwards.
Item {
    id: root

    property int duration: 2500
    readonly property int count: notes.count

    function show(kind, text) {
        notes.append({ kind: kind, message: text })
    }

    parent: Overlay.overlay
    anchors.fill: parent
    z: 1000

    ListModel {
        id: notes
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 8

        Repeater {
            model: notes

            Label {
                id: note
                required property int index
                required property string kind
                required property string message

                objectName: "note" + index
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width - 48)
                padding: 12
                leftPadding: 20
                rightPadding: 20
                text: message
                wrapMode: Text.Wrap
                color: ProjectTheme.primaryText
                font.pixelSize: ProjectTheme.bodySize
                background: Rectangle {
                    radius: 10
                    color: note.kind === "error" ? ProjectTheme.error : ProjectTheme.green
                }
                Accessible.role: Accessible.AlertMessage

                Timer {
                    running: true
                    interval: root.duration
                    onTriggered: notes.remove(note.index)
                }
            }
        }
    }
}
