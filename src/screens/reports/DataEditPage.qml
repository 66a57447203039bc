import QtQuick
import Torvel

// "Stammdaten bearbeiten": object, site address, alarm keywords and message of an operation.
// "AAO Stichwort" is only chosen from the operation keywords of the master data.
EditorPage {
    controller: DataEditPageController {}
}
