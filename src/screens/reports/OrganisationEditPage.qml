import QtQuick
import Torvel

// "Organisation hinzufügen/bearbeiten": the name, typed or taken from the catalogue of
// organisations, the contact person and an addition.
EditorPage {
    controller: OrganisationEditPageController {}
}
