import QtQuick
import Torvel

// "Fahrzeug hinzufügen" / "Fahrzeug bearbeiten": the vehicle, its status times and its crew. The
// arrival is shown and counts only while its switch is on. The crew's Enter saves.
EditorPage {
    id: page

    readonly property var values: editor.values

    controller: EnginesEditPageController {
        id: editor
    }

    EditorPickList { objectName: "engine"; key: "engine" }
    EditorDateTimeField { objectName: "departure"; key: "status3" }
    EditorSwitch { objectName: "arrivalSet"; key: "arrivalSet" }
    EditorDateTimeField {
        objectName: "arrival"
        key: "status4"
        topPadding: 12
        visible: page.values.arrivalSet === true && page.values.status4 !== undefined && page.values.status4 !== null
    }
    EditorDateTimeField { objectName: "returning"; key: "status1" }
    EditorDateTimeField { objectName: "end"; key: "status2" }
    EditorTextField { objectName: "crew"; key: "besatzung" }
}
