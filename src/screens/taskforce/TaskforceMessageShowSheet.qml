import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// One message of the staff log: its rows, a button per attachment (loads and opens it) and
// "Schließen".
SheetForm {
    id: sheet

    oneButton: true
    confirmLabel: "Schließen"
    controller: TaskforceMessageShowSheetController {
        id: shown
    }

    Column {
        width: sheet.width
        spacing: 8

        Repeater {
            model: shown.rows

            delegate: RowLayout {
                required property var modelData
                width: sheet.width
                spacing: 8

                ThemeCaption {
                    Layout.preferredWidth: 120
                    Layout.alignment: Qt.AlignTop
                    text: modelData.caption
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData.value
                    wrapMode: Text.Wrap
                    color: ProjectTheme.bodyText
                }
            }
        }
    }
    RowLayout {
        objectName: "attachments"
        width: sheet.width
        spacing: 8
        visible: shown.attachmentTitles.length > 0

        ThemeCaption {
            Layout.preferredWidth: 120
            Layout.alignment: Qt.AlignTop
            text: shown.attachmentCaption
        }
        Column {
            Layout.fillWidth: true
            spacing: 4

            Repeater {
                model: shown.attachmentTitles

                delegate: Button {
                    required property int index
                    required property string modelData
                    text: modelData
                    Accessible.name: text
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: shown.download(index)
                }
            }
        }
    }
}
