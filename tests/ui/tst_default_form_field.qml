import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "DefaultFormField"
    width: 400
    height: 400
    when: windowShown
    visible: true

    Component {
        id: fieldComponent
        DefaultFormField {
            width: 300
        }
    }

    SignalSpy {
        id: submittedSpy
        signalName: "submitted"
    }

    function test_validate_data() {
        return [
            { tag: "empty text", text: "", message: "Bitte Namen eingeben", valid: false },
            { tag: "single space", text: " ", message: "Bitte Namen eingeben", valid: true },
            { tag: "text", text: "Florian", message: "Bitte Namen eingeben", valid: true },
            { tag: "empty without message", text: "", message: "", valid: true },
        ]
    }

    function test_validate(data) {
        const field = createTemporaryObject(fieldComponent, testCase,
                                            { text: data.text, validationMessage: data.message })
        compare(field.errorText, "")
        compare(field.validate(), data.valid)
        compare(field.errorText, data.valid ? "" : data.message)
    }

    function test_noValidationWhileTyping() {
        const field = createTemporaryObject(fieldComponent, testCase, { validationMessage: "Pflichtfeld" })
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Backspace)
        compare(field.text, "")
        compare(field.errorText, "")

        verify(!field.validate())
        compare(field.errorText, "Pflichtfeld")
        keyClick(Qt.Key_B)
        compare(field.text, "b")
        compare(field.errorText, "")
    }

    function test_enter_data() {
        return [
            { tag: "Return with next field", key: Qt.Key_Return, withNext: true },
            { tag: "Enter with next field", key: Qt.Key_Enter, withNext: true },
            { tag: "Return without next field", key: Qt.Key_Return, withNext: false },
            { tag: "Enter without next field", key: Qt.Key_Enter, withNext: false },
        ]
    }

    function test_enter(data) {
        const next = createTemporaryObject(fieldComponent, testCase, { y: 100 })
        const field = createTemporaryObject(fieldComponent, testCase, { nextField: data.withNext ? next : null })
        submittedSpy.target = field
        submittedSpy.clear()
        field.forceActiveFocus()
        verify(field.editor.activeFocus)

        keyClick(data.key)
        compare(submittedSpy.count, data.withNext ? 0 : 1)
        compare(next.editor.activeFocus, data.withNext)
        compare(field.keyboardAction, data.withNext ? "next" : "done")
    }

    function test_enterInsertsLineInMultiLineField() {
        const field = createTemporaryObject(fieldComponent, testCase, { maxLines: 4 })
        submittedSpy.target = field
        submittedSpy.clear()
        field.forceActiveFocus()
        verify(field.editor.activeFocus)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_B)
        compare(field.text, "a\nb")
        compare(submittedSpy.count, 0)
    }

    function test_ctrlEnterSubmitsMultiLineField() {
        const field = createTemporaryObject(fieldComponent, testCase, { maxLines: 4 })
        submittedSpy.target = field
        submittedSpy.clear()
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(field.text, "a")
        compare(submittedSpy.count, 1)
    }

    // maxLines 0 grows with the text; a limit stops the growth and scrolls.
    function test_multiLineHeight() {
        const lines = "1\n2\n3\n4\n5\n6\n7\n8"
        const growing = createTemporaryObject(fieldComponent, testCase, { minLines: 4, maxLines: 0 })
        const bounded = createTemporaryObject(fieldComponent, testCase, { minLines: 4, maxLines: 4, text: lines })
        const empty = growing.height
        compare(bounded.height, empty)
        growing.text = lines
        tryVerify(() => growing.height > empty)
        tryVerify(() => growing.height > bounded.height)
    }

    function test_textFollowsOwner() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "alt" })
        compare(field.editor.text, "alt")
        field.text = "neu"
        compare(field.editor.text, "neu")
        field.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(field.text, "neux")
        field.text = ""
        compare(field.editor.text, "")
    }

    function test_clearButton() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "Haupt", clearButton: true,
                                                                         suggestions: [{ value: "HLF 20" }] })
        const cleared = createTemporaryObject(spyComponent, testCase, { target: field, signalName: "cleared" })
        mouseClick(findChild(field, "trailingButton"))
        compare(field.text, "")
        compare(field.editor.text, "")
        compare(cleared.count, 1)
        verify(!findChild(field, "suggestionMenu").visible)
    }

    function test_suggestions() {
        const field = createTemporaryObject(fieldComponent, testCase, {
            suggestions: [{ value: "HLF 20" }, { value: "DLK", title: "Drehleiter" }] })
        const menu = findChild(field, "suggestionMenu")
        mouseClick(findChild(field, "trailingButton"))
        tryCompare(menu, "opened", true)
        compare(menu.count, 2)
        compare(menu.itemAt(0).text, "HLF 20")
        compare(menu.itemAt(1).text, "Drehleiter")
        mouseClick(menu.itemAt(1))
        compare(field.text, "DLK")
        tryCompare(menu, "visible", false)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
