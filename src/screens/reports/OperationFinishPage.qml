import QtQuick
import Torvel

// "Einsatz abschließen": begin, end and the standby's end; while the standby's end is computed
// anew its field says so for a second.
EditorPage {
    id: page

    controller: OperationFinishPageController {
        id: finish
    }

    EditorDateTimeField { objectName: "begin"; key: "begin" }
    EditorDateTimeField { objectName: "end"; key: "end" }
    TorvelFormField {
        objectName: "computing"
        width: parent.width
        visible: finish.computing
        caption: "Bereitschaft"
        hint: "wird berechnet..."
        readOnly: true
    }
    EditorDateTimeField {
        objectName: "standbyEnd"
        key: "standbyEnd"
        visible: !finish.computing
    }
}
