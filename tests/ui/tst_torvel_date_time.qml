import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "TorvelDateTime"
    width: 600
    height: 400
    when: windowShown
    visible: true

    readonly property date minimum: new Date(2024, 2, 5, 10, 0)
    readonly property date maximum: new Date(2024, 2, 5, 18, 30)

    Component {
        id: dateTimeComponent
        TorvelDateTime {
            // Every changed() as [time, state]; with takeChanges the owner adopts each new value.
            property var changes: []
            property bool takeChanges: false
            width: 400
            caption: "Alarmierung"
            minimum: testCase.minimum
            maximum: testCase.maximum
            onChanged: (newValue, state) => {
                changes.push([newValue.getTime(), state])
                if (takeChanges)
                    value = newValue
            }
        }
    }

    function test_adjust_data() {
        const rows = []
        for (const takeChanges of [false, true]) {
            const owner = takeChanges ? ", owner takes the limit" : ""
            rows.push({ tag: "before minimum" + owner, takeChanges: takeChanges,
                        value: new Date(2024, 2, 5, 8, 15), adjusted: minimum,
                        notice: "05.03. 08:15 Uhr ist vor 05.03. 10:00 Uhr und wurde angepasst" })
            rows.push({ tag: "after maximum" + owner, takeChanges: takeChanges,
                        value: new Date(2024, 2, 6, 1, 5), adjusted: maximum,
                        notice: "06.03. 01:05 Uhr ist nach 05.03. 18:30 Uhr und wurde angepasst" })
            rows.push({ tag: "in range" + owner, takeChanges: takeChanges,
                        value: new Date(2024, 2, 5, 12, 0), adjusted: null, notice: "" })
        }
        return rows
    }

    function test_adjust(data) {
        const item = createTemporaryObject(dateTimeComponent, testCase,
                                           { value: data.value, takeChanges: data.takeChanges })
        compare(item.changes, data.adjusted ? [[data.adjusted.getTime(), false]] : [])
        compare(item.notice, data.notice)
        const shown = data.adjusted ? data.adjusted : data.value
        compare(findChild(item, "display").text, Format.formatDateTime(shown, true, true))
    }

    // Once per value: a new out-of-range value is reported again, a limit change re-checks.
    function test_reportsEachNewValueOnce() {
        const item = createTemporaryObject(dateTimeComponent, testCase,
                                           { value: new Date(2024, 2, 5, 8, 15), takeChanges: true })
        compare(item.changes.length, 1)
        item.value = new Date(2024, 2, 5, 9, 0)
        compare(item.changes.length, 2)
        compare(item.notice, "05.03. 09:00 Uhr ist vor 05.03. 10:00 Uhr und wurde angepasst")
        item.value = new Date(2024, 2, 5, 12, 0)
        compare(item.changes.length, 2)
        compare(item.notice, "")
        item.minimum = new Date(2024, 2, 5, 13, 0)
        compare(item.changes, [[minimum.getTime(), false],
                               [minimum.getTime(), false],
                               [new Date(2024, 2, 5, 13, 0).getTime(), false]])
    }

    function test_pickedValuePassedOnWithStateTrue() {
        const item = createTemporaryObject(dateTimeComponent, testCase, { value: new Date(2024, 2, 5, 8, 15) })
        const picked = new Date(2024, 2, 5, 11, 30)
        findChild(item, "field").changed(picked)
        compare(item.changes[item.changes.length - 1], [picked.getTime(), true])
        compare(item.notice, "")
        compare(findChild(item, "display").text, "05.03.2024 11:30 Uhr")
    }

    function test_nothingShownWithoutValue() {
        const item = createTemporaryObject(dateTimeComponent, testCase, { value: null })
        verify(!item.visible)
        compare(item.changes, [])
        item.value = new Date(2024, 2, 5, 12, 0)
        verify(item.visible)
    }
}
