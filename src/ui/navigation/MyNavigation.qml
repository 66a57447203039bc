import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// The navigation drawer: who is signed in, the version, and the modules the user may use.
Drawer {
    id: drawer

    width: Math.min(320, (parent ? parent.width : 320) * 0.85)
    height: parent ? parent.height : 0
    onAboutToShow: controller.refresh()

    MyNavigationController {
        id: controller
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 40
            color: ProjectTheme.shade(0.6)

            Column {
                id: header
                anchors.centerIn: parent
                spacing: 8

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 88
                    height: 88
                    radius: 44
                    color: ProjectTheme.grey

                    Icon {
                        anchors.centerIn: parent
                        codePoint: Icons.CircleUser
                        size: 64
                        color: "white"
                    }
                }
                UserName {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: controller.userName
                }
                VersionNumber {
                    anchors.horizontalCenter: parent.horizontalCenter
                    version: controller.versionNumber
                }
            }
        }

        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: controller.entries
            delegate: MyNavigationItem {
                required property var modelData
                width: ListView.view.width
                label: modelData.label
                iconCode: modelData.icon
                route: modelData.route
                available: modelData.available
                onActivated: {
                    drawer.close()
                    controller.open(route)
                }
            }
        }
    }
}
