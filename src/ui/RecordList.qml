import QtQuick
import QtQuick.Controls
import Torvel

// The list of record rows every list page shows. A row model gives each row its "lines" and
// its "kind" (RowListModel); the kind picks the row's colours from the theme, a row's own
// "firstSmallLine" overrides the list's, and a "marker" icon stands at its right. The list
// shows the empty screen when there are no rows, the error screen when loading failed, and a
// spinner row at the end while more rows can be loaded; reaching the end asks for them.
Item {
    id: root

    property alias model: list.model
    readonly property alias count: list.count
    property bool failed: false
    property bool moreToLoad: false
    property string emptyText
    property string errorText
    property int iconCode
    property bool iconSolid: true
    property int firstSmallLine: 2
    property color plainTextColor: ProjectTheme.bodyText

    signal rowTapped(int index)
    signal screenTapped()
    signal endReached()

    EmptyScreen {
        objectName: "emptyScreen"
        anchors.fill: parent
        visible: root.failed || (!root.moreToLoad && list.count === 0)
        text: root.failed ? root.errorText : root.emptyText
        iconCodePoint: root.iconCode
        iconSolid: root.iconSolid
        onTapped: root.screenTapped()
    }

    ListView {
        id: list
        objectName: "rows"
        anchors.fill: parent
        anchors.margins: 8
        visible: !root.failed && count > 0
        spacing: 8
        clip: true
        delegate: MultiLineButton {
            id: row
            required property int index
            required property var model
            width: ListView.view.width
            lines: model.lines
            firstSmallLine: model.firstSmallLine >= 0 ? model.firstSmallLine : root.firstSmallLine
            backgroundColor: ProjectTheme.rowBackground(model.kind)
            textColor: ProjectTheme.rowText(model.kind, root.plainTextColor)
            trailing: model.marker !== 0 ? marker : null
            onTapped: root.rowTapped(index)

            Component {
                id: marker
                Icon {
                    objectName: "marker"
                    codePoint: model.marker
                    size: 20
                    color: row.textColor
                }
            }
        }
        footer: Item {
            width: ListView.view.width
            height: root.moreToLoad && !root.failed ? 64 : 0
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.height > 0
                visible: running
            }
        }
        onAtYEndChanged: if (atYEnd && root.moreToLoad) root.endReached()
        ScrollBar.vertical: ScrollBar {}
    }
}
