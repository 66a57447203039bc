import QtQuick
import Torvel

// "Meldungen": the operation's messages, a hundred at a time.
ListTab {
    id: tab
    controller: MessageListTabController {
        operation: tab.operation
        active: tab.active
    }
    emptyText: "Keine Meldungen vorhanden"
    iconCode: Icons.Comment
    iconSolid: false
}
