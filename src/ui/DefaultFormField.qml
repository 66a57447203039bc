import QtQuick
import QtQuick.Controls
import Torvel

// A white text field: one line (TextField) when maxLines is 1, otherwise a TextArea growing from
// minLines to maxLines, then scrolling (maxLines 0: growing without limit). Enter or Return on a
// one-line field, Ctrl+Enter in a multi-line one, is the keyboard action: with nextField the
// focus moves there, otherwise submitted() is emitted. Nothing is validated while
// typing: validate() shows validationMessage when the text is empty, and the next change of the
// text takes the error away; an `error` set from outside (a form's controller) shows the same
// way. Without `submits`, Enter does nothing at all. With clearButton an icon at the right empties the text, takes the focus from the field and emits
// cleared(); otherwise suggestions ([{ value, title? }, ...]) give a menu behind a caret icon
// that sets the text to the chosen value.
FocusScope {
    id: root

    property string text
    property string hint
    // What a screen reader names the field by: the hint unless a caption names it better.
    property string accessibleName: hint
    property bool obscure: false
    property string validationMessage
    property Item nextField: null
    property string keyboardAction: nextField !== null ? "next" : "done"   // "next" or "done"
    property int inputMethodHints: Qt.ImhNone   // the keyboard type
    property bool readOnly: false
    property bool clearButton: false
    property int leadingIcon: 0   // an icon at the left inside the field (Icons.<Name>); 0: none
    property var suggestions: []
    property int minLines: 1
    property int maxLines: 1
    property bool underline: false
    property string error
    property bool submits: true
    // A context menu (right click, or press and hold on a touch screen) with "Einfügen" and
    // "Alles auswählen", and nothing that copies the text out; one-line fields only.
    property bool pasteMenu: false

    readonly property string errorText: error !== "" ? error : d.error ? validationMessage : ""
    // The TextField or TextArea.
    readonly property Item editor: loader.item ? loader.item.textControl : null

    signal submitted()
    signal cleared()

    function validate() {
        d.error = validationMessage !== "" && text === ""
        return !d.error
    }

    // Selects the whole text, so that what is typed next replaces it.
    function selectAll() {
        d.selectAllAsked()
    }

    onTextChanged: d.error = false

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    QtObject {
        id: d

        property bool error: false
        // The loaded editor selects its whole text.
        signal selectAllAsked()
        readonly property bool hasTrailing: root.clearButton || root.suggestions.length > 0
        readonly property int hints: root.inputMethodHints | Qt.ImhNoPredictiveText
                                     | (root.obscure ? Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase : 0)

        function borderColor(focused) {
            return root.errorText !== "" ? ProjectTheme.error : focused ? ProjectTheme.borderFocus : ProjectTheme.borderRest
        }

        function submit() {
            if (!root.submits)
                return
            if (root.nextField !== null)
                root.nextField.forceActiveFocus(Qt.TabFocusReason)
            else
                root.submitted()
        }
    }

    Column {
        id: column
        width: parent.width

        Loader {
            id: loader
            width: parent.width
            focus: true
            sourceComponent: root.maxLines === 1 ? singleLine : multiLine

            // Above the loaded editor.
            Icon {
                z: 1
                visible: root.leadingIcon !== 0
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                codePoint: root.leadingIcon
                color: ProjectTheme.borderFocus
                Accessible.ignored: true
            }
            ToolButton {
                objectName: "trailingButton"
                z: 1
                visible: d.hasTrailing
                anchors.right: parent.right
                anchors.verticalCenter: root.maxLines === 1 ? parent.verticalCenter : undefined
                Accessible.name: root.clearButton ? "Eingabe löschen" : "Vorschläge"
                contentItem: Icon {
                    codePoint: root.clearButton ? Icons.Xmark : Icons.CaretDown
                    color: ProjectTheme.borderFocus
                }
                onClicked: {
                    if (root.clearButton) {
                        root.text = ""
                        if (root.editor !== null)
                            root.editor.focus = false
                        root.cleared()
                    } else {
                        suggestionMenu.open()
                    }
                }
            }
            Menu {
                id: suggestionMenu
                objectName: "suggestionMenu"
                y: parent.height
                // As wide as the field, so entries such as "B2 (Brand Wohnung)" read in full.
                width: parent.width

                Instantiator {
                    model: root.suggestions
                    delegate: MenuItem {
                        required property var modelData
                        text: modelData.title ?? modelData.value
                        onTriggered: root.text = modelData.value
                    }
                    onObjectAdded: (index, item) => suggestionMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => suggestionMenu.removeItem(item)
                }
            }
        }

        FieldError {
            text: root.errorText
        }
    }

    Component {
        id: singleLine

        TextField {
            id: field
            readonly property Item textControl: field
            focus: true
            Connections {
                target: d
                function onSelectAllAsked() { field.selectAll() }
            }
            text: root.text
            onTextChanged: root.text = text
            placeholderText: root.hint
            echoMode: root.obscure ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            readOnly: root.readOnly
            inputMethodHints: d.hints
            EnterKey.type: root.keyboardAction === "next" ? Qt.EnterKeyNext : Qt.EnterKeyDone
            onAccepted: d.submit()
            padding: 12
            leftPadding: root.leadingIcon !== 0 ? 44 : 12
            rightPadding: d.hasTrailing ? 48 : 12
            color: ProjectTheme.fieldLabelText
            Accessible.name: root.accessibleName
            Accessible.description: root.hint
            background: DefaultFormBorder {
                underline: root.underline
                borderColor: d.borderColor(field.activeFocus)
                borderWidth: field.activeFocus ? 2 : 1
            }

            TapHandler {
                enabled: root.pasteMenu
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                acceptedButtons: Qt.RightButton
                onTapped: (point) => editMenu.popup(point.position.x, point.position.y)
            }
            TapHandler {
                enabled: root.pasteMenu
                acceptedDevices: PointerDevice.TouchScreen
                onLongPressed: editMenu.popup(point.position.x, point.position.y)
            }
            Menu {
                id: editMenu
                objectName: "editMenu"

                MenuItem {
                    text: "Einfügen"
                    Accessible.name: text
                    enabled: field.canPaste && !field.readOnly
                    onTriggered: field.paste()
                }
                MenuItem {
                    text: "Alles auswählen"
                    Accessible.name: text
                    enabled: field.length > 0
                    onTriggered: field.selectAll()
                }
            }
        }
    }

    Component {
        id: multiLine

        ScrollView {
            readonly property Item textControl: area
            readonly property real lineHeight: metrics.lineSpacing
            focus: true
            readonly property real grownHeight: Math.max(area.implicitHeight, root.minLines * lineHeight + 24)
            implicitHeight: root.maxLines > 0 ? Math.min(grownHeight, root.maxLines * lineHeight + 24) : grownHeight
            background: DefaultFormBorder {
                underline: root.underline
                borderColor: d.borderColor(area.activeFocus)
                borderWidth: area.activeFocus ? 2 : 1
            }

            FontMetrics {
                id: metrics
                font: area.font
            }
            Connections {
                target: d
                function onSelectAllAsked() { area.selectAll() }
            }
            TextArea {
                id: area
                focus: true
                text: root.text
                onTextChanged: root.text = text
                placeholderText: root.hint
                readOnly: root.readOnly
                inputMethodHints: d.hints
                wrapMode: TextEdit.Wrap
                Keys.onPressed: event => {
                    if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                            && (event.modifiers & Qt.ControlModifier)) {
                        event.accepted = true
                        d.submit()
                    }
                }
                padding: 12
                rightPadding: d.hasTrailing ? 48 : 12
                color: ProjectTheme.fieldLabelText
                Accessible.name: root.accessibleName
                background: null
            }
        }
    }
}
