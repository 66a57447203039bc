import QtQuick
import Torvel

// The background of form fields, white filled. Underline form: a line at the bottom and
// slightly rounded (4) top corners; otherwise an outline with radius 10. Fields pass
// ProjectTheme.borderRest at rest, borderFocus with focus and error in error.
Item {
    id: root

    property color borderColor: ProjectTheme.borderRest
    property bool underline: false
    property real borderWidth: 1

    implicitWidth: 120
    implicitHeight: 48

    // Underline form: the rounded fill gets square bottom corners from the second rectangle.
    Rectangle {
        visible: root.underline
        anchors.fill: parent
        radius: 4
        color: "white"
    }
    Rectangle {
        visible: root.underline
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height / 2
        color: "white"
    }
    Rectangle {
        visible: root.underline
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: root.borderWidth
        color: root.borderColor
    }

    Rectangle {
        visible: !root.underline
        anchors.fill: parent
        radius: 10
        color: "white"
        border.color: root.borderColor
        border.width: root.borderWidth
    }
}
