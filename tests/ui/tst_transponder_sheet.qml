import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

// A transponder reader acts as a keyboard: the masked field takes the typed digits at once, the
// reader's Enter starts nothing, "OK" starts the lookup.
TestCase {
    id: testCase
    name: "TransponderSheet"
    width: 600
    height: 500
    when: windowShown

    Component {
        id: sheetComponent
        BottomSheet {
            desktop: true
            sheet: TransponderSheet {}
        }
    }

    SignalSpy {
        id: busySpy
        signalName: "busyChanged"
    }

    function test_readerTypesIntoMaskedField() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        sheet.open()
        tryCompare(sheet, "opened", true)
        const form = findChild(sheet.contentItem, "keyNumber")
        verify(form !== null)
        const editor = form.field.editor
        tryVerify(() => editor.activeFocus)
        compare(editor.echoMode, TextInput.Password)
        compare(editor.inputMethodHints & Qt.ImhFormattedNumbersOnly, Qt.ImhFormattedNumbersOnly)

        const controller = form.controller
        busySpy.target = controller
        for (const digit of "0004101007")
            keyClick(digit)
        compare(controller.values.schluesselnummer, "0004101007")
        compare(editor.displayText, "••••••••••")

        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        wait(50)
        compare(busySpy.count, 0)
        verify(sheet.visible)

        mouseClick(findChild(sheet.contentItem, "confirmButton"))
        tryVerify(() => busySpy.count > 0)
    }
}
