import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "DropdownSelect"
    width: 400
    height: 400
    when: windowShown
    visible: true

    Component {
        id: selectComponent
        DropdownSelect {
            width: 300
            hint: "Bitte wählen"
            textRole: "name"
            valueRole: "id"
            items: [{ id: "b", name: "Brand" }, { id: "t", name: "THL" }, { id: "s", name: "Sonstiges" }]
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // As the vehicle editor holds it: a captioned field in a scrolling column whose items are
    // bound from an owner that may receive them only after the field is shown.
    Component {
        id: formComponent
        Flickable {
            id: form
            property var items: []
            property var value
            width: 400
            height: 400
            contentHeight: column.height

            Column {
                id: column
                width: form.width
                padding: 16

                TorvelDropdownCaption {
                    width: parent.width - 2 * parent.padding
                    caption: "Fahrzeug"
                    hint: "Fahrzeug"
                    textRole: "title"
                    valueRole: "id"
                    items: form.items
                    value: form.value
                    onActivated: item => form.value = item.id
                }
            }
        }
    }

    readonly property var engines: [{ id: "e1", title: "HLF 20" }, { id: "e2", title: "DLK 23/12" },
                                    { id: "e3", title: "MTW" }]

    function combo(select) {
        return findChild(select, "combo")
    }

    function test_shows_data() {
        return [
            { tag: "matching value", value: "t", shown: "THL" },
            { tag: "no value", value: undefined, shown: "Bitte wählen" },
            { tag: "unknown value", value: "x", shown: "Bitte wählen" },
        ]
    }

    function test_shows(data) {
        const select = createTemporaryObject(selectComponent, testCase, { value: data.value })
        compare(combo(select).displayText, data.shown)
    }

    // The choice goes to the owner; the field keeps showing `value` until the owner takes it.
    function test_choosing() {
        const select = createTemporaryObject(selectComponent, testCase, { value: "b" })
        const activated = createTemporaryObject(spyComponent, testCase, { target: select, signalName: "activated" })
        combo(select).forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(activated.count, 1)
        compare(activated.signalArguments[0][0].id, "t")
        compare(combo(select).displayText, "Brand")

        select.value = "s"
        compare(combo(select).displayText, "Sonstiges")
    }

    // The list as a person sees it after clicking the field: open and grown in, every item at
    // full size within it. Returns the list.
    function openByClick(field) {
        mouseClick(field)
        const popup = field.popup
        tryCompare(popup, "opened", true)
        compare(popup.opacity, 1)
        compare(popup.scale, 1)
        const list = popup.contentItem
        compare(list.count, testCase.engines.length)
        for (let i = 0; i < testCase.engines.length; ++i) {
            const item = list.itemAtIndex(i)
            verify(item !== null, "no item " + i)
            compare(item.text, testCase.engines[i].title)
            verify(item.visible && item.height > 0, "item " + i + " not shown")
            const bottom = item.mapToItem(list, 0, item.height).y
            verify(bottom <= list.height + 0.5, "item " + i + " ends at " + bottom + " below the list's " + list.height)
        }
        return list
    }

    function closed(field) {
        tryCompare(field.popup, "visible", false)
        verify(!field.popup.opened)
    }

    // Opened with real clicks, three times in a row: choosing, Escape, choosing again; the items
    // arrive before the field is shown, after it, or only after a click on the still empty field.
    function test_openByClick_data() {
        return [
            { tag: "items before shown", early: true, emptyClick: false },
            { tag: "items after shown", early: false, emptyClick: false },
            { tag: "items after a click on the empty field", early: false, emptyClick: true },
        ]
    }

    function test_openByClick(data) {
        const form = createTemporaryObject(formComponent, testCase, data.early ? { items: testCase.engines } : {})
        const field = combo(form)
        waitForRendering(form)
        compare(field.displayText, "Fahrzeug")

        if (data.emptyClick) {
            mouseClick(field)
            verify(field.activeFocus)
            wait(300)
        }
        if (!data.early)
            form.items = testCase.engines
        compare(field.displayText, "Fahrzeug")
        wait(300)
        verify(!field.popup.visible, "the list opened without a click")

        let list = openByClick(field)
        mouseClick(list.itemAtIndex(1))
        closed(field)
        compare(form.value, "e2")
        compare(field.displayText, "DLK 23/12")

        list = openByClick(field)
        compare(field.highlightedIndex, 1)
        keyClick(Qt.Key_Escape)
        closed(field)
        compare(form.value, "e2")

        list = openByClick(field)
        mouseClick(list.itemAtIndex(2))
        closed(field)
        compare(form.value, "e3")
        compare(field.displayText, "MTW")
    }

    // Without items the list does not open: emptied while open it closes, and neither a press
    // nor Space opens it empty; once items are back one click opens it.
    function test_emptyListStaysClosed() {
        const form = createTemporaryObject(formComponent, testCase, { items: testCase.engines })
        const field = combo(form)
        waitForRendering(form)
        openByClick(field)
        form.items = []
        closed(field)

        mouseClick(field)
        verify(field.activeFocus)
        keyClick(Qt.Key_Space)
        wait(300)
        verify(!field.popup.visible)

        form.items = testCase.engines
        openByClick(field)
        keyClick(Qt.Key_Escape)
        closed(field)
        keyClick(Qt.Key_Space)
        tryCompare(field.popup, "opened", true)
    }
}
