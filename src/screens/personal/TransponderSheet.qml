import QtQuick
import Torvel

// The transponder dialog: the masked key number field has the focus at once; Enter does
// nothing, "OK" looks the number up.
SheetForm {
    title: "Bitte Transponder auflegen"
    controller: TransponderSheetController {}

    EditorTextField {
        id: keyNumber
        objectName: "keyNumber"
        key: "schluesselnummer"
        focus: true
        Component.onCompleted: keyNumber.forceActiveFocus()
    }
}
