import QtQuick

// A caption above a DefaultFormField (one line unless maxLines says otherwise) and 20 of space
// below. The hint defaults to the caption, the keyboard action to "next". Focusing the whole item
// focuses the field, so one TorvelFormField can be the nextField of another.
FocusScope {
    id: root

    property alias caption: label.text
    property alias hint: field.hint
    property alias accessibleName: field.accessibleName
    property alias text: field.text
    property alias keyboardAction: field.keyboardAction
    property alias inputMethodHints: field.inputMethodHints
    property alias validationMessage: field.validationMessage
    property alias readOnly: field.readOnly
    property alias nextField: field.nextField
    property alias suggestions: field.suggestions
    property alias minLines: field.minLines
    property alias maxLines: field.maxLines
    property alias error: field.error
    property alias submits: field.submits
    property alias obscure: field.obscure
    property alias pasteMenu: field.pasteMenu
    readonly property alias errorText: field.errorText
    readonly property alias field: field

    signal submitted()

    function validate() {
        return field.validate()
    }

    function selectAll() {
        field.selectAll()
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        bottomPadding: 20

        TorvelCaption {
            id: label
            width: parent.width
        }
        DefaultFormField {
            id: field
            width: parent.width
            focus: true
            hint: root.caption
            keyboardAction: "next"
            onSubmitted: root.submitted()
        }
    }
}
