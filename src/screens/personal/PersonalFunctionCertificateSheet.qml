import QtQuick
import Torvel

// Before a registration: the person's function on the vehicle (one of the rows, "Mannschaft:"
// at first; none for the standby) and the employer certificate.
SheetForm {
    id: sheet

    readonly property var values: choice.values

    title: choice.header
    confirmLabel: "Speichern"
    confirmColor: ProjectTheme.green
    cancelColor: ProjectTheme.orange
    controller: PersonalFunctionCertificateSheetController {
        id: choice
    }

    // The function rows act as one group: a tap makes its row the choice.
    Column {
        property string key: "function"
        property FormController controller: null

        objectName: "functions"
        width: parent.width

        Repeater {
            model: choice.functions

            SelectContainer {
                required property var modelData

                width: parent.width
                caption: modelData.caption
                checked: sheet.values.function === modelData.value
                onSelected: choice.setValue("function", modelData.value)
            }
        }
    }
    EditorSwitch {
        objectName: "certificate"
        key: "certificate"
    }
}
