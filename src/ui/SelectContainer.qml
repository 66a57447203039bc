import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// A caption and a check button: a green check in a circle when checked, an empty grey circle
// otherwise. Tap, Enter, Return or Space emit selected(index, true).
RowLayout {
    id: root

    property int index
    property bool checked: false
    property alias caption: label.text
    property real captionWidth: 0   // 0: the caption takes the room left

    signal selected(int index, bool value)

    spacing: 8

    Label {
        id: label
        Layout.fillWidth: root.captionWidth <= 0
        Layout.preferredWidth: root.captionWidth > 0 ? root.captionWidth : -1
        color: ProjectTheme.bodyText
        font.pixelSize: ProjectTheme.bodySize
        wrapMode: Text.Wrap
    }
    AbstractButton {
        id: button
        objectName: "checkButton"
        focusPolicy: Qt.StrongFocus
        activeFocusOnTab: true
        checked: root.checked
        implicitWidth: 44
        implicitHeight: 44
        Accessible.role: Accessible.CheckBox
        Accessible.name: root.caption
        Accessible.checkable: true
        Accessible.checked: root.checked
        onClicked: root.selected(root.index, true)
        Keys.onReturnPressed: root.selected(root.index, true)
        Keys.onEnterPressed: root.selected(root.index, true)
        contentItem: Icon {
            objectName: "mark"
            solid: false
            codePoint: root.checked ? Icons.CircleCheck : Icons.Circle
            size: 24
            color: root.checked ? ProjectTheme.green : ProjectTheme.grey
        }
        background: Rectangle {
            radius: width / 2
            color: button.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: ProjectTheme.borderFocus
        }
    }
}
