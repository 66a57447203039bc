import QtQuick
import QtQuick.Controls
import Torvel

// A full-page block, centred, of height maxHeight: topSpacer, the content, 20 of space and the
// caption. What does not fit is scaled down. content and caption are components, so
// `content: Icon { ... }` works inline. A `tappable` block is a button: a tap anywhere on it,
// Enter, Return or Space emit tapped(), and its focus is shown; set its Accessible.name.
Item {
    id: root

    property Component content
    property Component caption
    property real maxHeight: (Window.height > 0 ? Window.height : height) / 2
    property real topSpacer: 0
    property bool tappable: false

    signal tapped()

    implicitHeight: maxHeight
    activeFocusOnTab: tappable
    Accessible.role: Accessible.Button
    Accessible.ignored: !tappable
    Accessible.focusable: tappable
    Accessible.onPressAction: if (tappable) tapped()
    Keys.onPressed: event => {
        if (tappable && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            event.accepted = true
            tapped()
        }
    }

    Item {
        id: block
        anchors.centerIn: parent
        width: parent.width
        height: root.maxHeight

        Column {
            id: column
            objectName: "block"
            anchors.centerIn: parent
            width: parent.width
            spacing: 0
            scale: implicitHeight > block.height && implicitHeight > 0 ? block.height / implicitHeight : 1

            Item {
                width: 1
                height: root.topSpacer
            }
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: root.content
            }
            Item {
                width: 1
                height: root.caption ? 20 : 0
            }
            Loader {
                width: parent.width
                sourceComponent: root.caption
            }
        }

        Rectangle {
            objectName: "focusFrame"
            anchors.fill: parent
            anchors.margins: 4
            visible: root.tappable && root.activeFocus
            color: "transparent"
            radius: 10
            border.width: 2
            border.color: ProjectTheme.borderFocus
        }

        TapHandler {
            enabled: root.tappable
            onTapped: root.tapped()
        }
    }
}
