import QtQuick
import QtQuick.Controls

// A full-page block, centred, of height maxHeight: topSpacer, the content, 20 of space and the
// caption. What does not fit is scaled down. A tap anywhere on the block emits tapped().
// content and caption are components, so `content: Icon { ... }` works inline.
Item {
    id: root

    property Component content
    property Component caption
    property real maxHeight: (Window.height > 0 ? Window.height : height) / 2
    property real topSpacer: 0

    signal tapped()

    implicitHeight: maxHeight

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

        TapHandler {
            onTapped: root.tapped()
        }
    }
}
