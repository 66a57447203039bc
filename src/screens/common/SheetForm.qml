import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// The content of a bottom sheet run by a SheetController: its title, its fields (placed by key,
// or all declared ones, as in an EditorPage) and the buttons "Abbrechen" and the confirming one.
// BottomSheet hands it its arguments, which go to the controller once; the controller's result
// ends the sheet (done). While the controller works, the buttons are disabled and the sheet
// cannot be dismissed. Work that ends without a result (an alert above the sheet confirmed)
// gives the focus back to the text field last in focus, or the first one, its text selected.
//
//     SheetForm {
//         title: "Bitte Transponder auflegen"
//         controller: TransponderSheetController {}
//     }
FocusScope {
    id: root

    property SheetController controller: null
    property var sheetArgs
    property string title
    property string confirmLabel: "OK"
    property string cancelLabel: "Abbrechen"
    // The buttons' text colours; unset: the theme's.
    property color confirmColor: Material.foreground
    property color cancelColor: Material.foreground
    readonly property bool busy: controller !== null && controller.busy
    default property alias fields: form.data

    signal done(var result)

    implicitWidth: 400
    implicitHeight: content.implicitHeight

    onSheetArgsChanged: if (controller !== null) controller.arguments = sheetArgs ?? {}
    Component.onCompleted: form.start()

    Connections {
        target: root.controller
        function onFinished(result) {
            root.done(result)
        }
        // Whatever was shown above the sheet has closed: the next input (a reader's next card)
        // goes to the field again and replaces what it holds.
        function onKeptOpen() {
            form.focusField()
        }
    }

    Column {
        id: content
        width: parent.width
        spacing: 16

        Label {
            objectName: "sheetTitle"
            width: parent.width
            visible: text !== ""
            text: root.title
            font.bold: true
            font.pixelSize: 18
            wrapMode: Text.Wrap
        }
        FormColumn {
            id: form
            width: parent.width
            controller: root.controller
            onSubmitted: root.controller.submit()
        }
        Row {
            anchors.right: parent.right
            spacing: 8

            Button {
                objectName: "cancelButton"
                text: root.cancelLabel
                Accessible.name: text
                flat: true
                Material.foreground: ProjectTheme.readableOn(root.cancelColor, "white", false)
                enabled: !root.busy
                onClicked: root.controller.cancel()
            }
            Button {
                objectName: "confirmButton"
                text: root.confirmLabel
                Accessible.name: text
                flat: true
                Material.foreground: ProjectTheme.readableOn(root.confirmColor, "white", false)
                enabled: !root.busy
                onClicked: root.controller.submit()
            }
        }
    }
}
