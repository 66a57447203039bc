import QtQuick
import QtQuick.Controls
import Torvel

// "Adresse hinzufügen/bearbeiten": the four roles of the party as switches, then its name and
// address. The roles stand in one row when a quarter of the width less 60 leaves at least 140
// for each; otherwise in two rows of two columns 140 wide.
EditorPage {
    id: page

    controller: AddressEditPageController {
        id: editor
    }

    Grid {
        id: roles
        objectName: "roles"

        readonly property real quarter: page.width / 4 - 60
        readonly property bool oneRow: quarter >= 140

        columns: oneRow ? 4 : 2
        bottomPadding: 10

        Repeater {
            model: [
                { key: "geschaedigter", caption: "Geschädigter" },
                { key: "verursacher", caption: "Verursacher" },
                { key: "eigentuemer", caption: "Eigentümer" },
                { key: "kostentraeger", caption: "Kostenträger" }
            ]

            Column {
                id: role
                required property var modelData
                objectName: modelData.key
                width: roles.oneRow ? roles.quarter : 140

                TorvelCaption {
                    width: parent.width
                    text: role.modelData.caption
                }
                Switch {
                    id: toggle
                    objectName: "switch"
                    checked: editor.values[role.modelData.key] === true
                    Accessible.name: role.modelData.caption
                    onToggled: {
                        editor.setValue(role.modelData.key, checked)
                        // The controller's value stays the one shown.
                        checked = Qt.binding(() => editor.values[role.modelData.key] === true)
                    }
                }
            }
        }
    }

    EditorTextField { key: "titel"; caption: "Titel" }
    EditorTextField { key: "anrede"; caption: "Anrede" }
    EditorTextField {
        objectName: "name2"
        key: "name2"
        caption: "Vorname/Firma"
        validationMessage: "Geben Sie einen Vornamen oder Firmennamen ein"
    }
    EditorTextField { objectName: "name1"; key: "name1"; caption: "Nachname/Abteilung" }
    EditorTextField { key: "strasse"; caption: "Straße" }
    EditorTextField { key: "hausnummer"; caption: "Hausnummer" }
    EditorTextField { key: "plz"; caption: "PLZ" }
    EditorTextField { key: "ort"; caption: "Ort" }
    EditorTextField { objectName: "bemerkung"; key: "bemerkung"; caption: "Bemerkung" }
}
