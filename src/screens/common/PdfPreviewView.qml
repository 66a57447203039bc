import QtQuick
import QtQuick.Controls
import Torvel
import Torvel.PdfPages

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
    readonly property real fitScale: pdf.widestPage > 0 ? Math.max(1, pages.width - 16) / pdf.widestPage : 1
    readonly property real shownScale: fitScale * zoom * pinchScale
    readonly property int pageCount: pages.count
    readonly property int currentPage: Math.max(0, pages.indexAt(pages.contentX + pages.width / 2, pages.contentY + pages.height / 2))

    function zoomTo(value) {
        zoom = Math.min(maxZoom, Math.max(minZoom, value));
    }

    focus: true

    // The document is read when it is given: its status is final then (the controller falls back
    // once, however often it is told).
    PdfPages {
        id: pdf
        function check() {
            if (status === PdfPages.Failed)
                root.controller.showFailed();
        }
        document: root.controller.document
        onStatusChanged: check()
        Component.onCompleted: check()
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
        model: pdf
        contentWidth: Math.max(width, root.shownScale * pdf.widestPage + 16)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        Accessible.name: "Seiten des Dokuments"

        delegate: Item {
            id: slot
            required property real pointWidth
            required property real pointHeight
            required property string image
            width: Math.max(pages.width, pages.contentWidth)
            height: pointHeight * root.shownScale

            Rectangle {
                anchors.fill: sheet
                anchors.margins: -1
                color: ProjectTheme.grey
            }
            Image {
                id: sheet
                objectName: "pdfPage"
                x: Math.max(8, (slot.width - width) / 2)
                width: slot.pointWidth * root.shownScale
                height: slot.height
                source: slot.image
                asynchronous: true
                cache: false
                fillMode: Image.Stretch
                // Drawn at the zoom, not at every step of a pinch.
                sourceSize.width: Math.ceil(slot.pointWidth * root.fitScale * root.zoom * Screen.devicePixelRatio)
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
