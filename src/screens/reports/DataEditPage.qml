import QtQuick
import Torvel

// "Stammdaten bearbeiten": object, site address, alarm keywords and message of an operation.
// "AAO Stichwort" is only chosen from the operation keywords of the master data.
EditorPage {
    controller: DataEditPageController {
        id: editor
    }

    EditorTextField { key: "objektname"; caption: "Objektname" }
    EditorTextField { key: "eoplz"; caption: "PLZ" }
    EditorTextField { key: "eoort"; caption: "Ort" }
    EditorTextField { key: "eostrasse"; caption: "Straße" }
    EditorTextField { key: "eohausnummer"; caption: "Hausnummer" }
    EditorTextField { key: "eoortsteil"; caption: "Bemerkung" }
    EditorTextField {
        key: "aaoalarmstichwort"
        caption: "Stichwort"
        validationMessage: "Geben Sie ein Stichwort ein"
    }
    EditorTextField {
        key: "aaoalarmkuerzel"
        caption: "AAO Stichwort"
        validationMessage: "Wählen Sie ein AAO Stichwort aus"
        readOnly: true
        suggestions: editor.subcases
    }
    EditorTextField { key: "meldung"; caption: "Meldung" }
}
