import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "Buttons"
    width: 600
    height: 400
    when: windowShown
    visible: true

    Component {
        id: selectComponent
        SelectContainer {
            width: 300
            index: 3
            caption: "Maschinist"
        }
    }

    Component {
        id: multiLineComponent
        MultiLineButton {
            width: 400
            lines: ["Brand 3", "Hauptstraße 1", "05.03. 14:07 Uhr", "Löschzug 1"]
        }
    }

    Component {
        id: formButtonsComponent
        TorvelFormButtons {
            width: 400
            secondaryLabel: "Löschen"
            primaryLabel: "Speichern"
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_selectContainer_data() {
        return [
            { tag: "not selected, tap", checked: false, key: 0, codePoint: 0xF111, color: ProjectTheme.grey },
            { tag: "selected, tap", checked: true, key: 0, codePoint: 0xF058, color: ProjectTheme.green },
            { tag: "not selected, Space", checked: false, key: Qt.Key_Space, codePoint: 0xF111, color: ProjectTheme.grey },
            { tag: "not selected, Return", checked: false, key: Qt.Key_Return, codePoint: 0xF111, color: ProjectTheme.grey },
        ]
    }

    function test_selectContainer(data) {
        const item = createTemporaryObject(selectComponent, testCase, { checked: data.checked })
        const icon = findChild(item, "mark")
        compare(icon.text, String.fromCodePoint(data.codePoint))
        compare(icon.color, data.color)
        verify(!icon.solid)

        const spy = spyOn(item, "selected")
        if (data.key) {
            item.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
        } else {
            mouseClick(icon)
        }
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 3)
        compare(spy.signalArguments[0][1], true)
    }

    // The whole row is the control, as a row of a list is: a click on the caption, on the free
    // room beside it or on the circle selects, once.
    function test_selectContainerRow_data() {
        return [
            { tag: "on the caption", captionWidth: 0, x: 5 },
            { tag: "beside the caption", captionWidth: 0, x: 200 },
            { tag: "on the circle", captionWidth: 0, x: 278 },
            { tag: "narrow caption, on it", captionWidth: 100, x: 5 },
            { tag: "narrow caption, room after the circle", captionWidth: 100, x: 250 },
        ]
    }

    function test_selectContainerRow(data) {
        const item = createTemporaryObject(selectComponent, testCase, { captionWidth: data.captionWidth })
        const spy = spyOn(item, "selected")
        mouseClick(item, data.x, item.height / 2)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 3)
        compare(spy.signalArguments[0][1], true)
    }

    // A screen reader finds one check box named by the caption, in its state.
    function test_selectContainerAccessible() {
        const item = createTemporaryObject(selectComponent, testCase, { checked: true })
        compare(item.Accessible.role, Accessible.CheckBox)
        compare(item.Accessible.name, "Maschinist")
        verify(item.Accessible.checkable)
        verify(item.Accessible.checked)
        item.checked = false
        verify(!item.Accessible.checked)
    }

    function test_multiLineButtonLines_data() {
        return [
            { tag: "first small line 1", firstSmallLine: 1 },
            { tag: "first small line 2", firstSmallLine: 2 },
            { tag: "no small line", firstSmallLine: 4 },
            { tag: "all small", firstSmallLine: 0 },
        ]
    }

    function test_multiLineButtonLines(data) {
        const button = createTemporaryObject(multiLineComponent, testCase, { firstSmallLine: data.firstSmallLine })
        for (let i = 0; i < 4; ++i) {
            const line = findChild(button, "line" + i)
            compare(line.text, button.lines[i])
            const small = i >= data.firstSmallLine
            compare(line.font.pixelSize, small ? 14 : 16, "line " + i)
            compare(line.font.bold, !small, "line " + i)
        }
    }

    function test_multiLineButtonActivation_data() {
        return [
            { tag: "tap", how: "tap", tapped: 1, longPressed: 0 },
            { tag: "long press", how: "long", tapped: 0, longPressed: 1 },
            { tag: "Space", how: Qt.Key_Space, tapped: 1, longPressed: 0 },
            { tag: "Return", how: Qt.Key_Return, tapped: 1, longPressed: 0 },
            { tag: "Enter", how: Qt.Key_Enter, tapped: 1, longPressed: 0 },
        ]
    }

    function test_multiLineButtonActivation(data) {
        const button = createTemporaryObject(multiLineComponent, testCase)
        const tapped = spyOn(button, "tapped")
        const longPressed = spyOn(button, "longPressed")

        if (data.how === "tap") {
            mouseClick(button)
        } else if (data.how === "long") {
            mousePress(button)
            tryCompare(longPressed, "count", 1)
            mouseRelease(button)
        } else {
            button.forceActiveFocus()
            keyClick(data.how)
        }
        compare(tapped.count, data.tapped)
        compare(longPressed.count, data.longPressed)
        compare(button.Accessible.name, "Brand 3, Hauptstraße 1, 05.03. 14:07 Uhr, Löschzug 1")
    }

    function test_formButtons_data() {
        return [
            { tag: "new record", record: null, secondary: false },
            { tag: "no record given", record: undefined, secondary: false },
            { tag: "existing record", record: { id: "op1" }, secondary: true },
        ]
    }

    function test_formButtons(data) {
        const row = createTemporaryObject(formButtonsComponent, testCase, { record: data.record })
        const secondary = findChild(row, "secondaryButton")
        const primary = findChild(row, "primaryButton")
        compare(secondary.visible, data.secondary)
        verify(primary.visible)
        compare(primary.text, "Speichern")

        const primaryTapped = spyOn(row, "primaryTapped")
        const secondaryTapped = spyOn(row, "secondaryTapped")
        mouseClick(primary)
        compare(primaryTapped.count, 1)
        if (data.secondary) {
            compare(secondary.text, "Löschen")
            mouseClick(secondary)
            compare(secondaryTapped.count, 1)
        }
        compare(primaryTapped.count, 1)
    }
}
