import QtQuick
import Torvel

// A field of an EditorPage that edits one value of the controller: values[key] is shown when the
// page opens and whenever the controller changes it (a pick from the suggestions, a load), and
// what is typed goes back with setValue. The field's own text is assigned on every edit, so the
// two directions are kept in step here instead of by a binding. The EditorPage hands the field
// its controller, chains it to the next field and lets the last one save. It fills the width of
// the form.
TorvelFormField {
    id: root

    property string key
    property EditorPageController controller: null

    width: parent ? parent.width : implicitWidth
    keyboardAction: nextField !== null ? "next" : "done"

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
