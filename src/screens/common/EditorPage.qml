import QtQuick
import QtQuick.Controls
import Torvel

// The page of every editor: the controller's title, the page's fields in a scrolling column and
// the buttons "Löschen" (only while an existing record is edited) and "Speichern". A page states
// its controller and its fields:
//
//     EditorPage {
//         controller: DataEditPageController {}
//         EditorTextField { key: "objektname"; caption: "Objektname" }
//         ...
//     }
//
// When the page is complete it hands the route's arguments to the controller and walks its
// fields (every item that can validate(), in the order of the form): each EditorTextField gets
// the controller, each text field without a nextField of its own moves on to the next text
// field, and the submit of the last one saves. "Speichern" validates every visible field and
// saves only when all pass.
DefaultScaffold {
    id: root

    property EditorPageController controller: null
    default property alias fields: form.data

    title: root.controller !== null ? root.controller.title : ""

    // Validates every field (so each shows its message) and saves when all pass; otherwise the
    // controller may add its toast.
    function save() {
        let valid = true
        for (const field of d.formFields()) {
            if (field.visible && !field.validate())
                valid = false
        }
        if (root.controller === null)
            return
        if (valid)
            root.controller.save()
        else
            root.controller.formInvalid()
    }

    Component.onCompleted: {
        if (root.controller !== null)
            root.controller.arguments = root.arguments
        let previous = null
        for (const field of d.formFields()) {
            if (field.controller === null)
                field.controller = root.controller
            if (field.nextField === undefined)
                continue
            if (previous !== null && previous.nextField === null)
                previous.nextField = field
            field.submitted.connect(root.save)
            previous = field
        }
    }

    QtObject {
        id: d

        // The items of the form that can validate, in order; their own parts are not searched.
        function formFields() {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (typeof child.validate === "function")
                        found.push(child)
                    else
                        walk(child)
                }
            }
            walk(form)
            return found
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: flick.width
            padding: 16
            spacing: 8

            Column {
                id: form
                objectName: "form"
                width: parent.width - 2 * parent.padding
            }

            TorvelFormButtons {
                width: parent.width - 2 * parent.padding
                record: root.controller !== null && root.controller.editing ? root.controller : null
                secondaryLabel: "Löschen"
                primaryLabel: "Speichern"
                onSecondaryTapped: root.controller.remove()
                onPrimaryTapped: root.save()
            }
        }
    }
}
