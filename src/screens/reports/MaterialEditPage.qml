import QtQuick
import Torvel

// "Material hinzufügen/bearbeiten": the material, typed or taken from the master data, and the
// amount used.
EditorPage {
    controller: MaterialEditPageController {}
}
