import QtQuick
import QtQuick.Controls
import Torvel

// "Adresse hinzufügen/bearbeiten": the four roles of the party as switches, then its name and
// address. The roles stand in one row when a quarter of the width less 60 leaves at least 140
// for each; otherwise in two rows of two columns 140 wide.
EditorPage {
    id: page

    controller: AddressEditPageController {}

    Grid {
        id: roles
        objectName: "roles"

        readonly property real quarter: page.width / 4 - 60
        readonly property bool oneRow: quarter >= 140

        columns: oneRow ? 4 : 2
        bottomPadding: 10

        Repeater {
            model: ["geschaedigter", "verursacher", "eigentuemer", "kostentraeger"]

            Column {
                id: role
                required property string modelData
                // A form field of its own: the form hands it the controller.
                readonly property string key: modelData
                property FormController controller: null
                readonly property var declaration: controller !== null ? controller.field(key) : ({})
                objectName: key
                width: roles.oneRow ? roles.quarter : 140

                TorvelCaption {
                    width: parent.width
                    text: role.declaration.caption ?? ""
                }
                Switch {
                    id: toggle
                    objectName: "switch"
                    checked: role.controller !== null && role.controller.values[role.key] === true
                    Accessible.name: role.declaration.caption ?? ""
                    onToggled: {
                        role.controller.setValue(role.key, checked)
                        // The controller's value stays the one shown.
                        checked = Qt.binding(() => role.controller !== null && role.controller.values[role.key] === true)
                    }
                }
            }
        }
    }

    EditorTextField { key: "titel" }
    EditorTextField { key: "anrede" }
    EditorTextField { objectName: "name2"; key: "name2" }
    EditorTextField { objectName: "name1"; key: "name1" }
    EditorTextField { key: "strasse" }
    EditorTextField { key: "hausnummer" }
    EditorTextField { key: "plz" }
    EditorTextField { key: "ort" }
    EditorTextField { objectName: "bemerkung"; key: "bemerkung" }
}
