import QtQuick
import Torvel

// "Schleifen": the alarm loops triggered for the operation, a hundred at a time.
ListTab {
    id: tab
    controller: StripListTabController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Alarmschleifen vorhanden"
    iconCode: Icons.Bell
}
