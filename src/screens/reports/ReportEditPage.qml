import QtQuick
import Torvel

// "Bericht schreiben": the operation report, a text of at least four lines that grows with it.
EditorPage {
    controller: ReportEditPageController {}

    EditorTextField {
        key: "bemerkung"
        caption: "Bericht"
        hint: "Inhalt"
        validationMessage: "Bitte geben Sie einen Inhalt ein"
        minLines: 4
        maxLines: 0
        inputMethodHints: Qt.ImhMultiLine
    }
}
