import QtQuick
import Torvel

// "Hauptamtlich": the full-time members; a tap counts their service as zero or not.
ListTab {
    id: tab
    controller: FulltimeAccountingPageController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Kein Personal vorhanden"
    iconCode: Icons.Users
}
