import QtQuick
import Torvel

// A PDF document read inside the app. The pages are shown by PdfPreviewView.qml, the one file
// that imports the PDF pages' module (Torvel.PdfPages, with Qt's PDF module behind it): it is
// loaded with the first preview. A view that cannot be made
// (the module missing) or a document it cannot read ends in the system's viewer instead.
DefaultScaffold {
    id: page

    title: controller.title
    actions: [
        AppBarAction {
            objectName: "openExternallyButton"
            text: "Drucken oder teilen"
            iconCode: Icons.Print
            onClicked: controller.openExternally()
        }
    ]

    PdfPreviewPageController {
        id: controller
        arguments: page.arguments
    }

    Loader {
        id: viewer
        objectName: "pdfViewer"
        anchors.fill: parent
        focus: true
        onStatusChanged: {
            if (status === Loader.Error)
                controller.showFailed()
        }
        Component.onCompleted: setSource("PdfPreviewView.qml", {
            "controller": controller
        })
    }
}
