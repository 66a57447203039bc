import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// A caption and a check mark: a green check in a circle when checked, an empty grey circle
// otherwise. The whole row is one check box, as a row of a list is: a tap anywhere on it (the
// caption too), or Space, Enter or Return while it has the focus, emits selected(index, true).
// A screen reader reads it as a check box named by the caption, checked or not.
AbstractButton {
    id: root

    property int index
    property alias caption: label.text
    property real captionWidth: 0   // 0: the caption takes the room left

    signal selected(int index, bool value)

    // Stays as the owner sets it: a tap only reports, the owner decides what it changes.
    checkable: false
    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(44, row.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.name: caption
    Accessible.checkable: true
    Accessible.checked: checked

    onClicked: selected(index, true)
    Keys.onReturnPressed: selected(index, true)
    Keys.onEnterPressed: selected(index, true)

    contentItem: RowLayout {
        id: row
        spacing: 8

        Label {
            id: label
            objectName: "caption"
            Layout.fillWidth: root.captionWidth <= 0
            Layout.preferredWidth: root.captionWidth > 0 ? root.captionWidth : -1
            color: ProjectTheme.bodyText
            font.pixelSize: ProjectTheme.bodySize
            wrapMode: Text.Wrap
            // The row says it: read once, as the check box's name.
            Accessible.ignored: true
        }
        Item {
            objectName: "checkButton"
            implicitWidth: 44
            implicitHeight: 44

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
            }
            Icon {
                objectName: "mark"
                anchors.centerIn: parent
                solid: false
                codePoint: root.checked ? Icons.CircleCheck : Icons.Circle
                size: 24
                color: root.checked ? ProjectTheme.green : ProjectTheme.grey
            }
        }
        // With a caption of its own width the rest of the row is free room, still the row's.
        Item {
            visible: root.captionWidth > 0
            Layout.fillWidth: true
        }
    }
    // The focus ring stands a little outside the row, clear of the caption.
    leftInset: -6
    rightInset: -6
    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: ProjectTheme.borderFocus
    }
}
