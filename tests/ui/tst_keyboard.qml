import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

// Working a form and a dialog with the keyboard alone: Tab goes through the controls in reading
// order and the one in focus shows it; Space, Enter or Return activate a button.
TestCase {
    id: testCase
    name: "Keyboard"
    width: 600
    height: 600
    when: windowShown
    visible: true

    Component {
        id: formComponent
        Column {
            width: 400
            spacing: 8
            DefaultFormField { objectName: "first"; width: parent.width; hint: "Vorname" }
            DefaultFormField { objectName: "second"; width: parent.width; hint: "Nachname" }
            TorvelFormButtons { objectName: "buttons"; width: parent.width; primaryLabel: "Speichern" }
        }
    }
    Component {
        id: dialogComponent
        ConfirmDialog {
            title: "Löschen?"
            message: "Sind Sie sicher?"
            cancelLabel: "Nein"
            confirmLabel: "Ja"
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    // The item in focus, or the named control it lies in, as a screen reader reads it out.
    function focusedControl() {
        let item = testCase.Window.activeFocusItem
        while (item && item.Accessible.name === "")
            item = item.parent
        return item
    }

    function test_formInReadingOrder() {
        const form = createTemporaryObject(formComponent, testCase)
        const primary = findChild(form, "primaryButton")
        const tapped = createTemporaryObject(spyComponent, testCase, { target: findChild(form, "buttons"), signalName: "primaryTapped" })
        findChild(form, "first").forceActiveFocus(Qt.TabFocusReason)
        compare(focusedControl().Accessible.name, "Vorname")
        keyClick(Qt.Key_Tab)
        compare(focusedControl().Accessible.name, "Nachname")
        keyClick(Qt.Key_Tab)
        compare(focusedControl(), primary)
        verify(primary.visualFocus)
        for (const key of [Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter])
            keyClick(key)
        compare(tapped.count, 3)
        keyClick(Qt.Key_Backtab)
        compare(focusedControl().Accessible.name, "Nachname")
    }

    function test_dialogButtons_data() {
        return [
            { tag: "space", key: Qt.Key_Space },
            { tag: "return", key: Qt.Key_Return },
        ]
    }

    // The dialog opens with the focus on the harmless answer; Tab moves between its two named
    // buttons and stays inside; the key activates the one in focus.
    function test_dialogButtons(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        const confirmed = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "confirmed" })
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(focusedControl().Accessible.name, "Nein")
        const seen = []
        for (let i = 0; i < 3; ++i) {
            keyClick(Qt.Key_Tab)
            seen.push(focusedControl().Accessible.name)
        }
        compare(seen, ["Ja", "Nein", "Ja"])
        verify(focusedControl().visualFocus)
        keyClick(data.key)
        tryCompare(confirmed, "count", 1)
        tryCompare(dialog, "visible", false)
    }
}
