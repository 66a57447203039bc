import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Torvel

// The pages of the preview's document one below the other, as wide as the page at first.
// Zoom by pinching or with Ctrl+plus, Ctrl+minus and Ctrl+0 (as wide as the page again); the
// number of the page in the middle of the view stands below as "x / y".
FocusScope {
    id: root

    required property PdfPreviewPageController controller
    // Magnification over the width that fits the view; the pages are drawn anew at that size
    // once a pinch ends.
    property real zoom: 1
    property real pinchScale: 1
    readonly property real minZoom: 0.5
    readonly property real maxZoom: 6
    readonly property real fitScale: pdf.status === PdfDocument.Ready ? Math.max(1, pages.width - 16) / pdf.pagePointSize(0).width : 1
    readonly property real shownScale: fitScale * zoom * pinchScale
    readonly property int pageCount: pdf.status === PdfDocument.Ready ? pdf.pageCount : 0
    readonly property int currentPage: Math.max(0, pages.indexAt(pages.contentX + pages.width / 2, pages.contentY + pages.height / 2))

    function zoomTo(value) {
        zoom = Math.min(maxZoom, Math.max(minZoom, value));
    }

    focus: true

    PdfDocument {
        id: pdf
        source: root.controller.source
        // Read, being read or closing, or else not readable. (PdfDocument.Error names both a status
        // and the module's error enumeration: compiled, the comparison with it always holds.)
        readonly property bool unreadable: status !== PdfDocument.Loading && status !== PdfDocument.Ready
                                           && status !== PdfDocument.Unloading
        onStatusChanged: root.controller.documentRead(unreadable)
        Component.onCompleted: root.controller.documentRead(unreadable)
    }

    Rectangle {
        anchors.fill: parent
        color: ProjectTheme.background
    }

    ListView {
        id: pages
        objectName: "pdfPages"
        anchors.fill: parent
        clip: true
        spacing: 8
        topMargin: 8
        bottomMargin: 48
        model: root.pageCount
        contentWidth: Math.max(width, root.fitScale * root.zoom * root.pinchScale * (root.pageCount > 0 ? pdf.pagePointSize(0).width : 0) + 16)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        Accessible.name: "Seiten des Dokuments"

        delegate: Item {
            id: slot
            required property int index
            readonly property size pointSize: pdf.pagePointSize(index)
            width: Math.max(pages.width, pages.contentWidth)
            height: pointSize.height * root.shownScale

            Rectangle {
                anchors.fill: sheet
                anchors.margins: -1
                color: ProjectTheme.grey
            }
            PdfPageImage {
                id: sheet
                objectName: "pdfPage"
                x: Math.max(8, (slot.width - width) / 2)
                width: slot.pointSize.width * root.shownScale
                height: slot.height
                document: pdf
                currentFrame: slot.index
                asynchronous: false
                fillMode: Image.Stretch
                // Drawn at the zoom, not at every step of a pinch.
                sourceSize.width: slot.pointSize.width * root.fitScale * root.zoom * Screen.devicePixelRatio
                Accessible.ignored: true

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    color: "white"
                }
            }
        }

        PinchHandler {
            id: pinch
            target: null
            onActiveScaleChanged: {
                if (active)
                    root.pinchScale = Math.min(root.maxZoom, Math.max(root.minZoom, root.zoom * activeScale)) / root.zoom
            }
            onActiveChanged: {
                if (!active) {
                    root.zoomTo(root.zoom * root.pinchScale);
                    root.pinchScale = 1;
                }
            }
        }
    }

    Label {
        objectName: "pageNumber"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        visible: root.pageCount > 0
        padding: 6
        leftPadding: 12
        rightPadding: 12
        text: (root.currentPage + 1) + " / " + root.pageCount
        color: "white"
        background: Rectangle {
            radius: height / 2
            color: "#99000000"
        }
    }

    Shortcut {
        sequences: [StandardKey.ZoomIn, "Ctrl+="]
        onActivated: root.zoomTo(root.zoom * 1.25)
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        onActivated: root.zoomTo(root.zoom / 1.25)
    }
    Shortcut {
        sequence: "Ctrl+0"
        onActivated: root.zoom = 1
    }
}
