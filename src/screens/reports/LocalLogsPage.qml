import QtQuick
import Torvel

// "Notizen": the notes of the operation, each with its time, headline and text.
ListTab {
    id: tab
    controller: LocalLogsPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Notizen vorhanden"
    iconCode: Icons.Clipboard
}
