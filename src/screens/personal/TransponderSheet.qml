import QtQuick
import Torvel

// The transponder dialog: the masked key number field has the focus at once; Enter does
// nothing, "OK" looks the number up. Its context menu offers paste and select-all only.
SheetForm {
    title: "Bitte Transponder auflegen"
    controller: TransponderSheetController {}

    EditorTextField {
        id: keyNumber
        objectName: "keyNumber"
        key: "schluesselnummer"
        focus: true
        // A number copied from elsewhere can be pasted in; the hidden one is never copied out.
        pasteMenu: true
        Component.onCompleted: keyNumber.forceActiveFocus()
    }
}
