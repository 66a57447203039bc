import QtQuick
import Torvel

// "Neue Notiz" / "Notiz bearbeiten": the headline, then the text, at least four lines high.
EditorPage {
    controller: LocalLogEditPageController {}
}
