import QtQuick
import Torvel

// The date range of the staff log: each bound behind its switch; "Anwenden" hands it back.
SheetForm {
    id: sheet

    readonly property var values: bounds.values

    title: "Datum filtern"
    oneButton: true
    confirmLabel: "Anwenden"
    controller: TaskforceFilterDateSheetController {
        id: bounds
    }

    EditorSwitch { objectName: "fromSet"; key: "fromSet"; captionWidth: 300 }
    EditorDateTimeField { objectName: "from"; key: "from"; visible: sheet.values.fromSet === true }
    EditorSwitch { objectName: "toSet"; key: "toSet"; captionWidth: 300 }
    EditorDateTimeField { objectName: "to"; key: "to"; visible: sheet.values.toSet === true }
}
