import QtQuick
import QtQuick.Controls
import Torvel

// One drawer entry: grey icon and label; activating it opens the route. An unavailable entry
// (a page that needs the server while the app is offline) is greyed out, says why, and opens
// nothing.
ItemDelegate {
    id: item

    property string label
    property int iconCode
    property string route
    property bool available: true

    signal activated()

    readonly property string unavailableText: ConnectionState.unavailableText

    text: label
    enabled: available
    Accessible.name: available ? label : label + ", " + unavailableText
    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    contentItem: Row {
        spacing: 16
        opacity: item.available ? 1 : 0.5

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            horizontalAlignment: Text.AlignHCenter
            codePoint: item.iconCode
            size: 16
            color: ProjectTheme.grey
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            // The rest of the entry's width beside the icon.
            width: item.availableWidth - 40

            Label {
                width: parent.width
                text: item.label
                color: ProjectTheme.bodyText
                font.pixelSize: ProjectTheme.bodySize
            }
            Label {
                width: parent.width
                visible: !item.available
                wrapMode: Text.WordWrap
                text: item.unavailableText
                color: ProjectTheme.bodyText
                font.pixelSize: ProjectTheme.smallSize
            }
        }
    }
}
