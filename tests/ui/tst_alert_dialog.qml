import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "MyAlertDialog"
    width: 600
    height: 500
    when: windowShown

    Component {
        id: dialogComponent
        MyAlertDialog {
            title: "Fehler"
            message: "Keine Anmeldung möglich, überprüfen Sie Ihre Zugangsdaten"
        }
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    function test_close_data() {
        return [
            { tag: "OK", dismissible: false, how: "ok", closes: true },
            { tag: "Enter", dismissible: false, how: "enter", closes: true },
            { tag: "tap outside, dismissible", dismissible: true, how: "outside", closes: true },
            { tag: "tap outside, not dismissible", dismissible: false, how: "outside", closes: false },
            { tag: "Escape, not dismissible", dismissible: false, how: "escape", closes: false },
        ]
    }

    function test_close(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase, { dismissible: data.dismissible })
        finishedSpy.target = dialog
        finishedSpy.clear()
        dialog.open()
        tryCompare(dialog, "opened", true)

        if (data.how === "ok")
            mouseClick(findChild(dialog, "okButton"))
        else if (data.how === "enter")
            keyClick(Qt.Key_Return)
        else if (data.how === "outside")
            mouseClick(testCase, 5, 5)
        else
            keyClick(Qt.Key_Escape)

        if (data.closes) {
            finishedSpy.wait()
            compare(dialog.visible, false)
        } else {
            wait(300)
            compare(finishedSpy.count, 0)
            verify(dialog.opened)
        }
    }
}
