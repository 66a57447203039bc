import QtQuick
import QtQuick.Controls
import Torvel

// "Stammdaten": the site, the keywords and the alarm message, read only.
NavigationTabPage {
    id: tab

    DataShowTabController {
        id: controller
        operation: tab.operation
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            x: 16
            width: parent.width - 32
            topPadding: 16

            Repeater {
                model: controller.fields

                TorvelFormField {
                    required property var modelData
                    width: parent.width
                    caption: modelData.caption
                    text: modelData.text
                    readOnly: true
                }
            }
        }
    }
}
