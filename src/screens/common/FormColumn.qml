import QtQuick
import Torvel

// The fields of a form (an EditorPage, a SheetForm) under one controller. A form places its
// fields by key (EditorTextField, EditorDateTimeField, EditorPickList, EditorSwitch, or items of
// its own that have `key` and `controller`); a form that places none gets every declared field
// in the declared order. When complete, the column hands each field the controller, chains each
// text field to the next one (Enter moves on, on the last one the form is submitted), leaves
// out fields declared not to submit on Enter, and warns about a declared field the form does not
// show (a field shown for an undeclared key warns through the controller).
Column {
    id: root

    property FormController controller: null

    // The text field that had the focus last (the one that submitted, or the one left for a
    // button); null before any had it.
    property Item lastFocused: null

    signal submitted()

    // Gives the focus to the text field last in focus, or else the first one, with its text
    // selected, so that the next input replaces it.
    function focusField() {
        const field = root.lastFocused ?? d.placedFields().find(d.isText) ?? null
        if (field === null)
            return
        field.forceActiveFocus(Qt.OtherFocusReason)
        field.selectAll()
    }

    function start() {
        if (root.controller === null)
            return
        if (d.placedFields().length === 0)
            generated.model = root.controller.fields
        const placed = d.placedFields()
        let previous = null
        const keys = new Set()
        for (const field of placed) {
            keys.add(field.key)
            if (d.isText(field))
                field.activeFocusChanged.connect(() => { if (field.activeFocus) root.lastFocused = field })
            if (field.controller === null)
                field.controller = root.controller
            if (field.nextField === undefined || field.submits === false)
                continue
            if (previous !== null && previous.nextField === null)
                previous.nextField = field
            field.submitted.connect(root.submitted)
            previous = field
        }
        for (const declared of root.controller.fields) {
            if (!keys.has(declared.key))
                console.warn("form field not shown: " + declared.key)
        }
    }

    QtObject {
        id: d

        function isText(field) {
            return typeof field.selectAll === "function"
        }

        // The items of the form that show a declared field, in order; their own parts are not
        // searched.
        function placedFields() {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (typeof child.key === "string" && "controller" in child)
                        found.push(child)
                    else
                        walk(child)
                }
            }
            walk(root)
            return found
        }
    }

    Repeater {
        id: generated
        model: []
        delegate: Loader {
            required property var modelData
            width: root.width
            sourceComponent: modelData.kind === "dateTime" ? dateTimeField
                           : modelData.kind === "pickList" ? pickList
                           : modelData.kind === "switch" ? switchField : textField
            onLoaded: {
                item.objectName = modelData.key
                item.key = modelData.key
            }
        }
    }

    Component { id: textField; EditorTextField {} }
    Component { id: dateTimeField; EditorDateTimeField {} }
    Component { id: pickList; EditorPickList {} }
    Component { id: switchField; EditorSwitch {} }
}
