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
}
