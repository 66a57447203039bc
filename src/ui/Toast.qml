import QtQuick
import QtQuick.Controls
import Torvel

// Short notes at the bottom of the window, above dialogs: show("success" | "error", text). Each
// hides itself after `duration` ms; several at once stack upwards. Only the notes themselves
// take input away from what lies below.
Popup {
    id: root

    property int duration: 2500
    readonly property int count: notes.count

    function show(kind, text) {
        notes.append({ kind: kind, message: text })
    }

    parent: Overlay.overlay
    visible: notes.count > 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 100
    padding: 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    background: null

    ListModel {
        id: notes
    }

    contentItem: Column {
        spacing: 8

        Repeater {
            model: notes

            Label {
                id: note
                required property int index
                required property string kind
                required property string message
                readonly property color noteColor: kind === "error" ? ProjectTheme.error : ProjectTheme.green

                objectName: "note" + index
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.parent ? root.parent.width - 48 : implicitWidth)
                padding: 12
                leftPadding: 20
                rightPadding: 20
                text: message
                wrapMode: Text.Wrap
                color: ProjectTheme.textOn(noteColor, false)
                font.pixelSize: ProjectTheme.bodySize
                background: Rectangle {
                    radius: 10
                    color: note.noteColor
                }
                Accessible.role: Accessible.AlertMessage
                Accessible.name: message

                Timer {
                    running: true
                    interval: root.duration
                    onTriggered: notes.remove(note.index)
                }
            }
        }
    }
}
