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

    // Fills the clipboard, as another program would.
    TextInput {
        id: clipboardSource
        visible: false
    }

    function openSheet() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        sheet.open()
        tryCompare(sheet, "opened", true)
        const editor = findChild(sheet.contentItem, "keyNumber").field.editor
        tryVerify(() => editor.activeFocus)
        return { sheet: sheet, editor: editor }
    }

    // The entries of the field's context menu, once it is open.
    function openedMenu(editor) {
        const menu = findChild(editor, "editMenu")
        verify(menu !== null, "no context menu")
        tryCompare(menu, "opened", true)
        const texts = []
        for (let i = 0; i < menu.count; ++i)
            texts.push(menu.itemAt(i).text)
        compare(texts, ["Einfügen", "Alles auswählen"])
        return menu
    }

    function chooseEntry(menu, text) {
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === text) {
                mouseClick(menu.itemAt(i))
                tryCompare(menu, "visible", false)
                return
            }
        }
        fail("no entry " + text)
    }

    function test_contextMenu_data() {
        return [
            { tag: "right click", how: "right" },
            { tag: "press and hold on a touch screen", how: "touch" },
        ]
    }

    // The menu offers paste and select-all, nothing that copies the hidden number out; pasting
    // puts the clipboard's text in, select-all selects the whole number.
    function test_contextMenu(data) {
        clipboardSource.text = "0004101007"
        clipboardSource.selectAll()
        clipboardSource.copy()
        const opened = openSheet()
        const editor = opened.editor
        const open = () => {
            if (data.how === "right") {
                mouseClick(editor, 20, editor.height / 2, Qt.RightButton)
            } else {
                const touch = touchEvent(editor)
                touch.press(0, editor, 20, editor.height / 2).commit()
                wait(Qt.styleHints.mousePressAndHoldInterval + 200)
                touch.release(0, editor, 20, editor.height / 2).commit()
            }
            return openedMenu(editor)
        }

        mouseClick(editor, 20, editor.height / 2)
        wait(50)
        verify(!findChild(editor, "editMenu").visible, "a plain click opens no menu")

        chooseEntry(open(), "Einfügen")
        compare(editor.text, "0004101007")
        compare(findChild(opened.sheet.contentItem, "keyNumber").controller.values.schluesselnummer, "0004101007")

        editor.deselect()
        chooseEntry(open(), "Alles auswählen")
        compare(editor.selectionStart, 0)
        compare(editor.selectionEnd, 10)
        // The menu gave the focus back: the next card replaces the selected number.
        tryVerify(() => editor.activeFocus)
        for (const digit of "0000000000")
            keyClick(digit)
        compare(editor.text, "0000000000")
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
