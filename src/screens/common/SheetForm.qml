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
// Content taller than the sheet scrolls.
//
//     SheetForm {
//         title: "Bitte Transponder auflegen"
//         controller: TransponderSheetController {}
//     }
//
// A sheet states its own form here, whoever opens it (uiPort().showBottomSheet(url, arguments)
// takes no options):
//
//     SheetForm {
//         oneButton: true            // the foot is the confirming button alone, in the theme red
//         confirmLabel: "Anwenden"   // its work's value closes the sheet with that result; a sheet
//                                    // that only shows ("Schließen") gives QVariant() and closes
//                                    // without one
//         fullHeight: true           // may take the window's whole height (BottomSheet reads it)
//         controller: ...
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
    // The foot holds only the confirming button, across the sheet in the theme red.
    property bool oneButton: false
    // The sheet may take the whole height of the window, not only most of it.
    property bool fullHeight: false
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

    Flickable {
        id: flick
        objectName: "sheetScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        interactive: contentHeight > height
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { visible: flick.interactive }

        Column {
            id: content
            width: flick.width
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
            Loader {
                width: parent.width
                sourceComponent: root.oneButton ? soleButton : buttonRow
            }
        }
    }

    Component {
        id: buttonRow

        Item {
            implicitHeight: row.implicitHeight

            Row {
                id: row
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

    // The one button, raised in the theme red as the editors' main button.
    Component {
        id: soleButton

        Button {
            objectName: "confirmButton"
            text: root.confirmLabel
            Accessible.name: text
            highlighted: true
            Material.accent: ProjectTheme.red
            font.pixelSize: ProjectTheme.buttonLabelSize
            font.bold: true
            font.capitalization: Font.MixedCase
            enabled: !root.busy
            onClicked: root.controller.submit()
            Keys.onReturnPressed: root.controller.submit()
            Keys.onEnterPressed: root.controller.submit()
        }
    }
}
