import QtQuick
import Torvel

// "Einsatz bearbeiten": keyword, street, house number, postcode and town of an operation made
// on this device.
EditorPage {
    controller: LocalOperationEditPageController {}
}
