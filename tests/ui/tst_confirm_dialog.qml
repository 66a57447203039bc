import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "ConfirmDialog"
    width: 600
    height: 500
    when: windowShown

    Component {
        id: dialogComponent
        ConfirmDialog {
            // What the dialog looked like each time confirmed() came.
            property var statesAtConfirm: []
            title: "Löschen?"
            message: "Sind Sie sicher, dass Sie diesen Eintrag löschen möchten?"
            cancelLabel: "Nein"
            confirmLabel: "Ja"
            onConfirmed: statesAtConfirm.push({ visible: visible, opened: opened })
        }
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    function openDialog() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        finishedSpy.target = dialog
        finishedSpy.clear()
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function close(dialog, how) {
        if (how === "cancel") {
            mouseClick(findChild(dialog, "cancelButton"))
        } else if (how === "confirm") {
            mouseClick(findChild(dialog, "confirmButton"))
        } else if (how === "confirm twice") {
            const button = findChild(dialog, "confirmButton")
            mouseClick(button)
            mouseClick(button)
        } else if (how === "Enter on confirm") {
            findChild(dialog, "confirmButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
        } else if (how === "tap outside") {
            mouseClick(testCase, 5, 5)
        } else if (how === "Escape") {
            keyClick(Qt.Key_Escape)
        }
    }

    function test_close_data() {
        return [
            { tag: "cancel", how: "cancel", confirmed: 0 },
            { tag: "tap outside", how: "tap outside", confirmed: 0 },
            { tag: "Escape", how: "Escape", confirmed: 0 },
            { tag: "confirm", how: "confirm", confirmed: 1 },
            { tag: "confirm twice", how: "confirm twice", confirmed: 1 },
            { tag: "Enter on confirm", how: "Enter on confirm", confirmed: 1 },
        ]
    }

    function test_close(data) {
        const dialog = openDialog()
        close(dialog, data.how)
        finishedSpy.wait()
        wait(50)
        compare(finishedSpy.count, 1)
        compare(dialog.statesAtConfirm.length, data.confirmed)
        for (const state of dialog.statesAtConfirm) {
            compare(state.visible, false)
            compare(state.opened, false)
        }
    }

    function test_confirmDoesNotCarryIntoNextOpening() {
        const dialog = openDialog()
        close(dialog, "confirm")
        finishedSpy.wait()
        dialog.open()
        tryCompare(dialog, "opened", true)
        close(dialog, "cancel")
        finishedSpy.wait()
        compare(dialog.statesAtConfirm.length, 1)
    }
}
