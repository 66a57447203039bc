import QtQuick
import Torvel

// "Meldungen": the operation's messages, a hundred at a time.
NavigationTabPage {
    id: tab

    MessageListTabController {
        id: controller
        operation: tab.operation
        active: tab.active
        Component.onCompleted: start()
    }

    RecordList {
        anchors.fill: parent
        model: controller.rows
        moreToLoad: !controller.allLoaded && count > 0
        emptyText: "Keine Meldungen vorhanden"
        iconCode: Icons.Comment
        iconSolid: false
        onEndReached: controller.endReached()
    }
}
