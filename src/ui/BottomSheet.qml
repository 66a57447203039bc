import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// One sheet for every platform. On phones and tablets it slides up from the bottom; a drag down
// on its handle, a tap outside or Escape dismiss it. With `desktop` (default: not Android or
// iOS) it is a centred modal dialog that a tap outside or Escape dismiss.
//
// `sheet` is the content, created anew at each open. When its root item declares a property
// `sheetArgs`, it gets this sheet's sheetArgs. It ends the sheet by emitting a signal
// `done(var result)`:
//
//     BottomSheet {
//         sheetArgs: { "name": "A" }
//         sheet: Item {
//             property var sheetArgs
//             signal done(var result)
//             Button { text: sheetArgs.name; onClicked: parent.done(sheetArgs.name) }
//         }
//     }
//
// finished(result) follows every close: with the result of done(), or undefined when dismissed.
// While the content says it is `busy` (a SheetForm whose work runs), it cannot be dismissed.
// The content states its own height: a root item that declares `fullHeight: true` (SheetForm's
// property) may take the whole height of the window (on desktops all but a margin); any other
// stops at 90 % of it (80 % on desktops). The opener (uiPort().showBottomSheet) has no say.
Popup {
    id: root

    property bool desktop: Platform.desktop
    property Component sheet
    property var sheetArgs

    signal finished(var result)

    readonly property real areaWidth: parent ? parent.width : 0
    readonly property real areaHeight: parent ? parent.height : 0

    parent: Overlay.overlay
    modal: true
    focus: true
    readonly property bool busy: content.item !== null && content.item["busy"] === true
    readonly property bool fullHeight: content.item !== null && content.item["fullHeight"] === true
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.accent: ProjectTheme.red

    width: desktop ? Math.min(areaWidth - 48, 560) : Math.min(areaWidth, 640)
    height: Math.min(implicitHeight, fullHeight ? areaHeight - (desktop ? 48 : 0) : areaHeight * (desktop ? 0.8 : 0.9))
    x: (areaWidth - width) / 2
    y: desktop ? (areaHeight - height) / 2 : areaHeight - height + d.offset + (1 - d.slide) * height
    padding: 16
    topPadding: desktop ? 24 : 0

    onAboutToShow: {
        d.hasResult = false
        d.result = undefined
        d.released = 0
        d.loaded = true
    }
    onClosed: {
        const result = d.hasResult ? d.result : undefined
        d.loaded = false
        d.hasResult = false
        d.result = undefined
        finished(result)
    }

    enter: Transition {
        NumberAnimation { target: d; property: "slide"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: root.desktop ? 0 : 1; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { target: d; property: "slide"; to: 0; duration: 180; easing.type: Easing.InCubic }
        NumberAnimation { property: "opacity"; to: root.desktop ? 0 : 1; duration: 150 }
    }

    QtObject {
        id: d

        property bool loaded: false
        property bool hasResult: false
        property var result
        property real slide: 1
        // How far the sheet was pulled down when a drag dismissed it; it closes from there.
        property real released: 0
        property real dragged: 0
        readonly property real offset: drag.active ? dragged : released

        function finish(value) {
            if (hasResult || !root.opened)
                return
            hasResult = true
            result = value
            root.close()
        }

        function release() {
            if (dragged > root.height / 4 && !root.busy) {
                released = dragged
                root.close()
            }
            dragged = 0
        }
    }

    background: Rectangle {
        radius: 16
        color: "white"

        // Square bottom corners for the sheet that sits on the bottom edge.
        Rectangle {
            visible: !root.desktop
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: handle.height + content.implicitHeight

        Item {
            id: handle
            objectName: "sheetHandle"
            visible: !root.desktop
            width: parent.width
            height: visible ? 28 : 0

            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: ProjectTheme.borderRest
            }
            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onTranslationChanged: if (active) d.dragged = Math.max(0, translation.y)
                onActiveChanged: if (!active) d.release()
            }
        }
        Loader {
            id: content
            anchors { left: parent.left; right: parent.right; top: handle.bottom; bottom: parent.bottom }
            focus: true
            active: d.loaded
            sourceComponent: root.sheet
            onLoaded: {
                if ("sheetArgs" in item)
                    item.sheetArgs = root.sheetArgs
            }
        }
        Connections {
            target: content.item
            ignoreUnknownSignals: true
            function onDone(result) { d.finish(result) }
        }
    }
}
