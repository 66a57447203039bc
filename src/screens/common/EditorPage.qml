import QtQuick
import QtQuick.Controls
import Torvel

// The page of every editor: the controller's title, the page's fields in a scrolling column and
// the buttons "Löschen" (while the controller can delete: an existing record is edited) and "Speichern". A page states
// its controller and, where it lays them out itself, its fields by key (FormColumn); the
// captions, messages and kinds are the controller's declaration:
//
//     EditorPage {
//         controller: DataEditPageController {}
//     }
//
//     EditorPage {
//         id: page
//         readonly property var values: editor.values
//         controller: EnginesEditPageController { id: editor }
//         EditorPickList { key: "engine" }
//         EditorDateTimeField { key: "status4"; visible: page.values.arrivalSet === true }
//         ...
//     }
//
// When the page is complete it hands the route's arguments to the controller. "Speichern" and
// Enter on the last text field save; the controller validates the fields first.
DefaultScaffold {
    id: root

    property EditorPageController controller: null
    default property alias fields: form.data
    property alias belowButtons: below.data

    title: root.controller !== null ? root.controller.title : ""

    function save() {
        if (root.controller !== null)
            root.controller.save()
    }

    Component.onCompleted: {
        if (root.controller !== null)
            root.controller.arguments = root.arguments
        form.start()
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

            FormColumn {
                id: form
                objectName: "form"
                width: parent.width - 2 * parent.padding
                controller: root.controller
                onSubmitted: root.save()
            }

            TorvelFormButtons {
                width: parent.width - 2 * parent.padding
                record: root.controller !== null && root.controller.canDelete ? root.controller : null
                secondaryLabel: "Löschen"
                primaryLabel: "Speichern"
                onSecondaryTapped: root.controller.remove()
                onPrimaryTapped: root.save()
            }

            // What a page shows below the buttons (the attachment editor's "Downloaden").
            Column {
                id: below
                width: parent.width - 2 * parent.padding
                spacing: 8
            }
        }
    }
}
