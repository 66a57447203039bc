import QtQuick
import Torvel

// "Einsatz bearbeiten" of a staff operation: its e-mail address; "done" on the keyboard saves.
EditorPage {
    controller: TaskforceOperationEditPageController {}
}
