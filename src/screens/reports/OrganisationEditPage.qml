import QtQuick
import Torvel

// "Organisation hinzufügen/bearbeiten": the name, typed or taken from the catalogue of
// organisations, the contact person and an addition.
EditorPage {
    controller: OrganisationEditPageController {
        id: editor
    }

    EditorTextField {
        objectName: "organisation"
        key: "organisation"
        caption: "Bezeichnung"
        validationMessage: "Bitte geben Sie eine Bezeichnung ein"
        suggestions: editor.organisations
    }
    EditorTextField { key: "ansprechpartner"; caption: "Ansprechpartner" }
    EditorTextField { key: "organisationzusatz"; caption: "Zusatz" }
}
