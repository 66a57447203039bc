import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "Overlays"
    width: 600
    height: 500
    when: windowShown
    visible: true

    MouseArea {
        id: below
        anchors.fill: parent
    }

    SignalSpy {
        id: clickSpy
        target: below
        signalName: "clicked"
    }

    Component {
        id: overlayComponent
        LoadingOverlay {
            text: "Einsätze laden..."
        }
    }

    Component {
        id: toastComponent
        Toast {
            duration: 300
        }
    }

    function test_loadingOverlayBlocksInputWhileShown() {
        const overlay = createTemporaryObject(overlayComponent, testCase)
        clickSpy.clear()
        mouseClick(testCase, 10, 10)
        compare(clickSpy.count, 1)

        overlay.shown = true
        tryCompare(overlay, "opened", true)
        mouseClick(testCase, 10, 10)
        keyClick(Qt.Key_Escape)
        compare(clickSpy.count, 1)
        verify(overlay.opened)

        overlay.shown = false
        tryCompare(overlay, "visible", false)
        mouseClick(testCase, 10, 10)
        compare(clickSpy.count, 2)
    }

    function test_toastsStackAndHide() {
        const toast = createTemporaryObject(toastComponent, testCase)
        toast.show("success", "Gespeichert")
        toast.show("error", "Fehler beim Speichern")
        compare(toast.count, 2)
        tryCompare(toast, "opened", true)

        const first = findChild(toast.contentItem, "note0")
        const second = findChild(toast.contentItem, "note1")
        compare(first.text, "Gespeichert")
        compare(second.text, "Fehler beim Speichern")
        compare(first.background.color, ProjectTheme.green)
        compare(second.background.color, ProjectTheme.error)
        const a = first.mapToItem(toast.contentItem, 0, 0)
        const b = second.mapToItem(toast.contentItem, 0, 0)
        verify(a.y + first.height <= b.y || b.y + second.height <= a.y,
               "the notes overlap: " + a.y + "+" + first.height + " / " + b.y)

        const inWindow = first.mapToItem(null, 0, 0)
        verify(inWindow.y + first.height <= testCase.height && inWindow.y > testCase.height / 2,
               "not at the bottom of the window: " + inWindow.y)

        tryCompare(toast, "count", 0)
        tryCompare(toast, "visible", false)
    }
}
