import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// "Einsatz freigeben": the report's signature and "Bericht anzeigen", then rejecting, releasing
// and releasing with the reviewer's signature (offered once the report is there).
DefaultScaffold {
    id: page

    title: controller.title

    ReviewOperationShowController {
        id: controller
        arguments: page.arguments
        Component.onCompleted: start()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 16

            ThemeHeadline {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 0
                text: controller.heading
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 16

                ThemeCaption {
                    objectName: "reportCaption"
                    Layout.fillWidth: true
                    text: controller.reportCaption
                }
                ThemeButton {
                    objectName: "showReportButton"
                    visible: controller.reportLoaded
                    text: "Bericht anzeigen"
                    onTapped: controller.showReport()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 16

                TorvelFormButtons {
                    Layout.fillWidth: true
                    record: controller.operation
                    secondaryLabel: "Einsatz zurückweisen"
                    primaryLabel: "Einsatz freigeben"
                    onSecondaryTapped: controller.reject()
                    onPrimaryTapped: controller.release(false)
                }
                ThemeButton {
                    objectName: "releaseAndSignButton"
                    Layout.fillWidth: true
                    enabled: controller.reportLoaded
                    text: "Freigeben und Signieren"
                    onTapped: controller.release(true)
                }
            }
        }
    }
}
