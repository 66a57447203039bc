import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// While `shown`, the whole window is dimmed and takes no input; a busy indicator and `text`
// show in the middle.
Popup {
    id: root

    property bool shown: false
    property string text

    parent: Overlay.overlay
    anchors.centerIn: parent
    visible: shown
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 24
    Material.accent: ProjectTheme.red

    background: Rectangle {
        radius: 10
        color: "white"
    }

    contentItem: Column {
        spacing: 16

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.parent ? root.parent.width * 0.7 : implicitWidth)
            visible: text !== ""
            text: root.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: ProjectTheme.bodyText
            font.pixelSize: ProjectTheme.bodySize
        }
    }
}
