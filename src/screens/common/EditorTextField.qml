import QtQuick
import Torvel

// A text field of a form (an EditorPage or a SheetForm) for the declared field `key`: caption,
// required message, read-only, lines and keyboard come from the controller's declaration, the
// hint from its hints (also one set later), suggestions from its offers, the message of a failed
// validation from its errors. An "info" field is read-only, shows its hint, is named by its
// caption and is passed over by Enter; an "email" one has the keyboard for addresses. values[key]
// is shown when the form opens and whenever the controller changes it (a pick from the
// suggestions, a load), and what is typed goes back with setValue. The field's own text is
// assigned on every edit, so the two directions are kept in step here instead of by a binding.
// The form hands the field its controller and chains it to the next field.
TorvelFormField {
    id: root

    property string key
    property FormController controller: null
    readonly property var declaration: controller !== null && key !== "" ? controller.field(key) : ({})

    width: parent ? parent.width : implicitWidth
    keyboardAction: nextField !== null ? "next" : "done"
    caption: declaration.caption ?? ""
    hint: controller !== null ? controller.hints[key] ?? "" : ""
    accessibleName: declaration.kind === "info" ? caption : hint
    validationMessage: declaration.message ?? ""
    readOnly: declaration.kind === "info" || (declaration.readOnly ?? false)
    submits: declaration.kind !== "info" && (declaration.submitsOnEnter ?? true)
    obscure: declaration.masked ?? false
    minLines: declaration.minLines ?? 1
    maxLines: declaration.kind === "multiLine" ? 0 : 1
    inputMethodHints: declaration.kind === "number" ? Qt.ImhFormattedNumbersOnly
                    : declaration.kind === "multiLine" ? Qt.ImhMultiLine
                    : declaration.kind === "email" ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase : Qt.ImhNone
    suggestions: controller !== null ? controller.offers[key] ?? [] : []
    error: controller !== null ? controller.errors[key] ?? "" : ""

    function show() {
        const value = root.controller !== null ? root.controller.values[root.key] : undefined
        const shown = value === undefined || value === null ? "" : String(value)
        if (root.text !== shown) {
            d.showing = true
            root.text = shown
            d.showing = false
        }
    }

    onControllerChanged: show()
    onKeyChanged: show()
    onTextChanged: {
        if (!d.showing && root.controller !== null)
            root.controller.setValue(root.key, root.text)
    }

    QtObject {
        id: d
        property bool showing: false
    }

    Connections {
        target: root.controller
        function onValuesChanged() {
            root.show()
        }
    }
}
