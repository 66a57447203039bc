import QtQuick
import QtQuick.Controls
import Torvel

// The list of record rows every list page shows. A row model gives each row its "lines" and
// its "kind" (RowListModel); the kind picks the row's colours from the theme, a row's own
// "firstSmallLine" overrides the list's, and its "trailingText" and "markers" (icons, each in
// the row's text colour or its own) stand at its right. While the first rows load and
// loadingText is given, a spinner with that text stands in the list's place; with no rows it
// shows the empty screen, when loading failed the error screen (when the page has one; a page
// without keeps its rows), and a spinner row at the end while more rows can be loaded; reaching
// the end asks for them.
Item {
    id: root

    property alias model: list.model
    readonly property alias count: list.count
    property bool failed: false
    property bool loading: false
    property string loadingText
    property bool moreToLoad: false
    property string emptyText
    property string errorText
    // Shown instead of errorText (also where the page has none) when the failure was that the
    // app works without its server.
    property string unavailableText
    property int iconCode
    property bool iconSolid: true
    property int firstSmallLine: 2
    property color plainTextColor: ProjectTheme.bodyText

    readonly property bool showsError: failed && (errorText !== "" || unavailableText !== "")
    readonly property bool showsLoading: loading && loadingText !== "" && list.count === 0 && !showsError

    signal rowTapped(int index)
    signal rowPressedAndHeld(int index)
    signal screenTapped()
    signal endReached()

    EmptyScreen {
        objectName: "emptyScreen"
        anchors.fill: parent
        // A list without an empty text (a search without hits) stays empty.
        visible: root.showsError || (!root.showsLoading && !root.moreToLoad && list.count === 0 && root.emptyText !== "")
        text: root.showsError ? (root.unavailableText !== "" ? root.unavailableText : root.errorText) : root.emptyText
        iconCodePoint: root.iconCode
        iconSolid: root.iconSolid
        tappable: true
        Accessible.description: "Zum Neuladen antippen"
        onTapped: root.screenTapped()
    }

    Column {
        objectName: "loadingScreen"
        anchors.centerIn: parent
        visible: root.showsLoading
        spacing: 12

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }
        CaptionText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.loadingText
        }
    }

    ListView {
        id: list
        objectName: "rows"
        anchors.fill: parent
        anchors.margins: 8
        visible: !root.showsError && count > 0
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
            trailing: model.trailingText !== "" || model.markers.length > 0 ? trailingPart : null
            spokenExtras: model.markers.map(marker => marker.name).filter(name => name !== "")
            onTapped: root.rowTapped(index)
            onLongPressed: root.rowPressedAndHeld(index)

            Component {
                id: trailingPart
                Row {
                    spacing: 8
                    CaptionText {
                        objectName: "trailingText"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text !== ""
                        horizontalAlignment: Text.AlignRight
                        text: row.model.trailingText
                        color: row.textColor
                    }
                    Repeater {
                        model: row.model.markers
                        Icon {
                            required property var modelData
                            objectName: "marker"
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: modelData.icon
                            solid: modelData.solid
                            size: 20
                            color: modelData.color ?? row.textColor
                            Accessible.name: modelData.name
                        }
                    }
                }
            }
        }
        footer: Item {
            width: ListView.view.width
            height: root.moreToLoad && !root.showsError ? 64 : 0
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
