import QtQuick
import QtQuick.Controls
import Torvel

// The service times of one registration; the end only while "Einsatzende setzen:" is on.
SheetForm {
    id: sheet

    readonly property var values: times.values

    confirmLabel: "Speichern"
    controller: PersonalTimeEditSheetController {
        id: times
    }

    Label {
        width: parent.width
        bottomPadding: 12
        wrapMode: Text.Wrap
        color: ProjectTheme.bodyText
        text: "Diese Zeiten nur anpassen, wenn bei dieser Person die Anfangszeit vom Einsatzbeginn oder das Einsatzende vom Status 2 des zugeordneten Fahrzeug abweicht"
    }
    EditorDateTimeField { objectName: "start"; key: "start" }
    EditorSwitch { objectName: "endSet"; key: "endSet" }
    EditorDateTimeField {
        objectName: "end"
        key: "end"
        topPadding: 12
        visible: sheet.values.endSet === true
    }
}
