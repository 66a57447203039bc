import QtQuick
import Torvel

// "Dateien": the attachments of the operation, each with its file format. The title bar's
// buttons upload files and pictures; a row opens the attachment's editor.
ListTab {
    id: tab
    controller: FilesPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Dateien vorhanden"
    errorText: "Fehler bei der Abfrage von Daten"
    iconCode: Icons.File
    iconSolid: false
    firstSmallLine: 1
}
