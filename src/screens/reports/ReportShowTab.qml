import QtQuick
import QtQuick.Controls
import Torvel

// "Einsatzbericht": the report text, read only.
NavigationTabPage {
    id: tab

    ReportShowTabController {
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
            bottomPadding: 16

            TorvelCaption {
                width: parent.width
                text: "Bericht"
            }
            DefaultFormField {
                id: report
                objectName: "report"
                width: parent.width
                hint: "Bericht"
                readOnly: true
                minLines: 4
                maxLines: 1000
            }
            // The field writes its own text on every change; a Binding keeps it following.
            Binding {
                target: report
                property: "text"
                value: controller.report
            }
        }
    }
}
