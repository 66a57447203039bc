import QtQuick
import QtQuick.Layouts
import Torvel

// A new message of the staff log: event time, type, sender, receiver, subject, text and the
// attachments chosen with "Auswählen" (the clear icon drops them).
SheetForm {
    id: sheet

    title: "Meldung hinzufügen"
    confirmLabel: "Speichern"
    fullHeight: true
    controller: TaskforceMessageAddSheetController {
        id: adding
    }

    EditorDateTimeField { objectName: "datum"; key: "datum" }
    EditorPickList { objectName: "torvel_type"; key: "torvel_type" }
    EditorTextField { objectName: "absender"; key: "absender" }
    EditorTextField { objectName: "torvel_receiver"; key: "torvel_receiver" }
    EditorTextField { objectName: "torvel_subject"; key: "torvel_subject" }
    EditorTextField { objectName: "lagemeldung"; key: "lagemeldung" }

    Column {
        id: attachment

        readonly property string key: "anhang"
        property FormController controller: null

        width: parent.width
        bottomPadding: 20

        TorvelCaption {
            width: parent.width
            text: "Anhang"
        }
        RowLayout {
            width: parent.width
            spacing: 8

            DefaultFormField {
                id: attachmentField
                objectName: "attachmentField"
                Layout.fillWidth: true
                hint: "Anhang"
                accessibleName: "Anhang"
                readOnly: true
                clearButton: true
                onCleared: adding.removeFiles()

                // The field writes its text itself (a binding would break): each choice is set.
                Connections {
                    target: adding
                    function onFilesChanged() {
                        attachmentField.text = adding.attachmentName
                    }
                }
            }
            ThemeButton {
                objectName: "pickButton"
                Layout.preferredWidth: 150
                Layout.preferredHeight: 55
                text: "Auswählen"
                Accessible.name: text
                enabled: !adding.busy
                onClicked: adding.selectFiles()
            }
        }
    }
}
