import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// One operation being documented: the main tabs along the bottom, the sub-tabs of the main tab
// in front at the top, and in the title bar the operation menu and the buttons of the sub-tab
// in front. Sub-pages are made when they first come to the front and then kept.
DefaultScaffold {
    id: page

    title: controller.title

    OperationShowPageController {
        id: controller
        arguments: page.arguments
        Component.onCompleted: start()
    }

    actions: [
        AppBarAction {
            objectName: "operationMenuButton"
            text: "Menü"
            iconCode: Icons.Bars
            onClicked: operationMenu.open()

            Menu {
                id: operationMenu
                objectName: "operationMenu"
                // Below the button, its right edge under the button's.
                x: parent.width - width
                y: parent.height
                width: 300

                Instantiator {
                    model: controller.menuItems
                    delegate: MenuItem {
                        id: menuItem
                        required property var modelData
                        required property int index
                        text: modelData.text
                        // The menu closes first, then the item's action runs.
                        onTriggered: controller.menuItemTapped(index)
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
                    onObjectAdded: (index, item) => operationMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => operationMenu.removeItem(item)
                }
            }
        },
        Repeater {
            model: controller.titleBarButtons

            AppBarAction {
                required property var modelData
                required property int index
                objectName: "titleBarButton" + index
                text: modelData.label
                iconCode: modelData.icon
                solid: modelData.solid
                onClicked: controller.titleBarButtonTapped(index)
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
            readonly property var mainTab: controller.mainTabs[controller.mainIndex]
            visible: mainTab.subTabBar
            onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex !== controller.subIndex)
                                       controller.selectSubTab(currentIndex)

            Repeater {
                model: subTabBar.mainTab.pages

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
            value: controller.subIndex
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: controller.mainIndex

            Repeater {
                model: controller.mainTabs

                StackLayout {
                    id: mainTab
                    required property var modelData
                    required property int index
                    readonly property bool inFront: index === controller.mainIndex
                    currentIndex: inFront ? controller.subIndex : 0

                    Repeater {
                        model: mainTab.modelData.pages

                        Loader {
                            id: subPage
                            required property var modelData
                            required property int index
                            readonly property bool inFront: mainTab.inFront && index === controller.subIndex

                            function make() {
                                if (inFront && status === Loader.Null)
                                    setSource(modelData.view, { operation: controller.operation })
                            }
                            onInFrontChanged: make()
                            Component.onCompleted: make()

                            Binding {
                                target: subPage.item
                                property: "active"
                                value: subPage.inFront
                                when: subPage.item !== null
                            }
                        }
                    }
                }
            }
        }
    }

    bottomBar: TabBar {
        objectName: "mainTabBar"
        currentIndex: controller.mainIndex

        Repeater {
            model: controller.mainTabs

            TabButton {
                id: mainTabButton
                required property var modelData
                required property int index
                text: modelData.label
                Accessible.name: text
                font.capitalization: Font.MixedCase
                onClicked: controller.selectMainTab(index)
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
