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

    readonly property string unavailableText: "Ohne Verbindung zum Server nicht verfügbar"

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

            Label {
                text: item.label
                color: ProjectTheme.bodyText
                font.pixelSize: ProjectTheme.bodySize
            }
            Label {
                visible: !item.available
                text: item.unavailableText
                color: ProjectTheme.bodyText
                font.pixelSize: ProjectTheme.smallSize
            }
        }
    }
}
