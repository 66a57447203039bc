import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// A page that holds tabs (TabHostController): the main tabs along the bottom, the sub-tabs of
// the main tab in front at the top, and in the title bar the page's menu, its fixed buttons and
// the buttons of the tab in front. Only the page of the tab in front exists: it is made when its
// tab comes to the front, and made anew when it comes to the front again. A page states its
// controller:
//
//     TabHost {
//         id: page
//         controller: OperationShowPageController {
//             arguments: page.arguments
//             Component.onCompleted: start()
//         }
//     }
DefaultScaffold {
    id: host

    property TabHostController controller: null

    title: controller !== null ? controller.title : ""

    actions: [
        AppBarAction {
            objectName: "pageMenuButton"
            visible: host.controller !== null && host.controller.menuItems.length > 0
            text: "Menü"
            iconCode: Icons.Bars
            onClicked: pageMenu.open()

            Menu {
                id: pageMenu
                objectName: "pageMenu"
                // Below the button, its right edge under the button's.
                x: parent.width - width
                y: parent.height
                width: 300

                Instantiator {
                    model: host.controller !== null ? host.controller.menuItems : []
                    delegate: MenuItem {
                        id: menuItem
                        required property var modelData
                        required property int index
                        text: modelData.text
                        // The menu closes first, then the item's action runs.
                        onTriggered: host.controller.menuItemTapped(index)
                        contentItem: RowLayout {
                            spacing: 16
                            Icon {
                                codePoint: menuItem.modelData.icon
                                size: 18
                            }
                            Label {
                                Layout.fillWidth: true
                                text: menuItem.text
                                color: ProjectTheme.bodyText
                            }
                        }
                    }
                    onObjectAdded: (index, item) => pageMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => pageMenu.removeItem(item)
                }
            }
        },
        Repeater {
            model: host.controller !== null ? host.controller.fixedButtons : []

            AppBarAction {
                required property var modelData
                required property int index
                objectName: "fixedButton" + index
                text: modelData.text
                iconCode: modelData.icon
                solid: modelData.solid
                onClicked: host.controller.fixedButtonTapped(index)
            }
        },
        Repeater {
            model: host.controller !== null ? host.controller.tabButtons : []

            AppBarAction {
                required property var modelData
                required property int index
                objectName: "tabButton" + index
                text: modelData.label
                iconCode: modelData.icon
                solid: modelData.solid
                onClicked: host.controller.tabButtonTapped(index)
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: subTabBar
            objectName: "subTabBar"
            Layout.fillWidth: true
            readonly property var mainTab: host.controller !== null ? host.controller.mainTabs[host.controller.mainIndex] : null
            visible: mainTab !== null && mainTab.subTabBar
            onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex !== host.controller.subIndex)
                                       host.controller.selectSubTab(currentIndex)

            Repeater {
                model: subTabBar.mainTab !== null ? subTabBar.mainTab.pages : []

                TabButton {
                    required property var modelData
                    text: modelData.label
                    Accessible.name: text
                    width: implicitWidth
                    font.capitalization: Font.MixedCase
                }
            }
        }
        Binding {
            target: subTabBar
            property: "currentIndex"
            value: host.controller !== null ? host.controller.subIndex : 0
        }

        Loader {
            id: tabPage
            objectName: "tabPage"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The page of the tab in front, made anew with the host's operation; a list keeps
            // the rows of its last page on screen while it loads.
            function make() {
                if (host.controller === null)
                    return
                host.controller.keepRows(item !== null ? item.list : null)
                setSource(host.controller.pageView, { operation: host.controller.operation, active: true })
                host.controller.showKeptRows(item !== null ? item.list : null)
            }
            Component.onCompleted: make()

            Connections {
                target: host.controller
                function onTabChanged() { tabPage.make() }
            }
        }

        Label {
            objectName: "statusLine"
            Layout.fillWidth: true
            visible: text !== ""
            text: host.controller !== null ? host.controller.statusText : ""
            padding: 4
            leftPadding: 16
            font.pixelSize: 12
            color: ProjectTheme.bodyText
            Accessible.name: text
        }
    }

    bottomBar: TabBar {
        objectName: "mainTabBar"
        currentIndex: host.controller !== null ? host.controller.mainIndex : 0

        Repeater {
            model: host.controller !== null ? host.controller.mainTabs : []

            TabButton {
                id: mainTabButton
                required property var modelData
                required property int index
                text: modelData.label
                Accessible.name: text
                font.capitalization: Font.MixedCase
                onClicked: host.controller.selectMainTab(index)
                contentItem: Column {
                    spacing: 2
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: mainTabButton.modelData.icon
                        size: 20
                        color: mainTabButton.checked ? ProjectTheme.red : ProjectTheme.bodyText
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: mainTabButton.text
                        font.pixelSize: 12
                        color: mainTabButton.checked ? ProjectTheme.red : ProjectTheme.bodyText
                    }
                }
            }
        }
    }
}
