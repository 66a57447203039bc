import QtQuick
import Torvel

// "Material hinzufügen/bearbeiten": the material, typed or taken from the master data, and the
// amount used.
EditorPage {
    controller: MaterialEditPageController {
        id: editor
    }

    EditorTextField {
        objectName: "bezeichnung"
        key: "bezeichnung"
        caption: "Material"
        hint: "Bezeichnung"
        validationMessage: "Bitte geben Sie eine Bezeichnung ein"
        suggestions: editor.materials
    }
    EditorTextField {
        objectName: "gesamtanzahl"
        key: "gesamtanzahl"
        caption: "Anzahl"
        validationMessage: "Bitte geben Sie eine Anzahl ein"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
}
