import QtQuick
import QtQuick.Controls
import Torvel

// One drawer entry: grey icon and label; activating it opens the route.
ItemDelegate {
    id: item

    property string label
    property int iconCode
    property string route

    signal activated()

    text: label
    Accessible.name: label
    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    contentItem: Row {
        spacing: 16

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            horizontalAlignment: Text.AlignHCenter
            codePoint: item.iconCode
            size: 16
            color: ProjectTheme.grey
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            color: ProjectTheme.bodyText
            font.pixelSize: ProjectTheme.bodySize
        }
    }
}
