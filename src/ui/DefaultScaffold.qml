import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Torvel

// The frame of every page: app bar in the theme red with the menu button (when the page has the
// navigation drawer) or the back button (on a page pushed onto another), the title and the
// actions (AppBarAction); the page's children are its body;
// an optional bottom bar. A page opened by a route receives the route's argument map as
// `arguments`.
Page {
    id: root

    property var arguments: ({})
    property alias actions: actionRow.children
    // Module pages show the navigation drawer; drawer holds it (or any drawer handed in).
    property bool navigationDrawer: false
    property Drawer drawer: null
    property Item bottomBar: null

    Material.primary: ProjectTheme.red
    Material.accent: ProjectTheme.red
    Accessible.name: title
    background: Rectangle { color: ProjectTheme.background }
    footer: bottomBar

    Component {
        id: navigation
        MyNavigation {}
    }
    Component.onCompleted: {
        if (navigationDrawer && drawer === null)
            drawer = navigation.createObject(root)
    }

    // A drawer handed in as a value has no parent yet; it needs one to find the window.
    Binding {
        target: root.drawer
        property: "parent"
        value: root
        when: root.drawer !== null
    }

    // The app bar, and below it the line that says the app works without its server.
    header: Column {
        ToolBar {
            width: parent.width
            Material.background: ProjectTheme.red
            Material.foreground: ProjectTheme.primaryText

            RowLayout {
                anchors.fill: parent
                spacing: 0

                ToolButton {
                    objectName: "menuButton"
                    visible: root.drawer !== null
                    Accessible.name: "Menü"
                    onClicked: root.drawer.open()
                    contentItem: Icon {
                        codePoint: Icons.Bars
                        size: 20
                        color: ProjectTheme.primaryText
                    }
                }
                ToolButton {
                    id: backButton
                    objectName: "backButton"
                    visible: root.drawer === null && root.StackView.index > 0
                    Accessible.name: "Zurück"
                    onClicked: Ui.popPage()
                    contentItem: Icon {
                        codePoint: Icons.ArrowLeft
                        size: 20
                        color: ProjectTheme.primaryText
                    }
                }
                Label {
                    objectName: "title"
                    Layout.fillWidth: true
                    Layout.leftMargin: root.drawer !== null || backButton.visible ? 4 : 16
                    text: root.title
                    elide: Label.ElideRight
                    font.pixelSize: ProjectTheme.titleSize
                    font.bold: true
                    color: ProjectTheme.primaryText
                }
                Row {
                    id: actionRow
                    Layout.rightMargin: 4
                }
            }
        }
        Rectangle {
            objectName: "offlineBanner"
            visible: ConnectionState.offline
            width: parent.width
            height: bannerText.implicitHeight + 12
            color: ProjectTheme.offlineBanner
            Accessible.role: Accessible.StaticText
            Accessible.name: bannerText.text

            Label {
                id: bannerText
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: ConnectionState.bannerText
                color: ProjectTheme.bodyText
                font.pixelSize: ProjectTheme.smallSize
            }
        }
    }
}
