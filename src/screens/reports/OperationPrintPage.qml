import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Torvel

// "Drucken und schließen": make and open the report, then close the operation (signed when the
// user may sign). The closing buttons wait for a document made on this page.
DefaultScaffold {
    id: page

    title: controller.title

    OperationPrintPageController {
        id: controller
        arguments: page.arguments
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
                text: "Drucken und schließen"
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                wrapMode: Text.Wrap
                color: ProjectTheme.bodyText
                text: "Beachten Sie: Sobald der Einsatz abgeschlossen ist, ist kein erneuter Druck über Ihr Gerät mehr möglich. Achten Sie daher auf einen fehlerfreien Ausdruck bevor Sie den Einsatz abschließen"
            }
            ThemeButton {
                objectName: "printButton"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: "Drucken"
                onTapped: controller.printReport()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 16

                ThemeButton {
                    objectName: "closeButton"
                    Layout.fillWidth: true
                    enabled: controller.hasDocument
                    text: "Einsatz abschließen"
                    onTapped: controller.closeOperation(false)
                }
                ThemeButton {
                    objectName: "signButton"
                    Layout.fillWidth: true
                    visible: controller.canSign
                    enabled: controller.hasDocument
                    text: "Einsatz abschließen und signieren"
                    onTapped: controller.closeOperation(true)
                }
            }
        }
    }
}
