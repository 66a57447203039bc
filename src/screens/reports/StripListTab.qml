import QtQuick
import Torvel

// "Schleifen": the alarm loops triggered for the operation, a hundred at a time.
NavigationTabPage {
    id: tab

    StripListTabController {
        id: controller
        operation: tab.operation
        active: tab.active
        Component.onCompleted: start()
    }

    RecordList {
        anchors.fill: parent
        model: controller.rows
        moreToLoad: !controller.allLoaded && count > 0
        emptyText: "Keine Alarmschleifen vorhanden"
        iconCode: Icons.Bell
        onEndReached: controller.endReached()
    }
}
