import QtQuick
import QtQuick.Layouts
import Torvel

// The row of every list: one caption per line, 16 bold before firstSmallLine and 14 normal from
// it on, an optional trailing item at the right. Lines are named "line0", "line1", ... A screen
// reader names the row by its lines and then spokenExtras (what the trailing item shows).
ThemeButtonTemplate {
    id: root

    property var lines: []
    property int firstSmallLine: 1
    property color textColor: ProjectTheme.bodyText
    property Component trailing
    property var spokenExtras: []

    text: lines.concat(spokenExtras).join(", ")

    contentItem: RowLayout {
        spacing: 8

        Column {
            Layout.fillWidth: true
            Layout.margins: 10

            Repeater {
                model: root.lines

                CaptionText {
                    required property int index
                    required property string modelData
                    objectName: "line" + index
                    width: parent.width
                    text: modelData
                    small: index >= root.firstSmallLine
                    color: root.textColor
                }
            }
        }
        Loader {
            Layout.rightMargin: 10
            sourceComponent: root.trailing
        }
    }
}
