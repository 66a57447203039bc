import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "DateTimeField"
    width: 600
    height: 600
    when: windowShown
    visible: true

    Component {
        id: fieldComponent
        DateTimeField {
            width: 300
        }
    }

    SignalSpy {
        id: changedSpy
        signalName: "changed"
    }

    function test_range_data() {
        const min = new Date(2024, 2, 5, 10, 0)
        const max = new Date(2024, 11, 24, 18, 30)
        return [
            { tag: "before minimum", value: new Date(2024, 2, 5, 9, 59), minimum: min, maximum: max,
              error: "Datum darf nicht kleiner sein als 05.03. 10:00 Uhr" },
            { tag: "after maximum", value: new Date(2024, 11, 24, 18, 31), minimum: min, maximum: max,
              error: "Datum darf nicht größer sein als 24.12. 18:30 Uhr" },
            { tag: "at minimum", value: min, minimum: min, maximum: max, error: "" },
            { tag: "at maximum", value: max, minimum: min, maximum: max, error: "" },
            { tag: "no limits", value: new Date(1990, 0, 1, 0, 0), minimum: null, maximum: null, error: "" },
            { tag: "only maximum", value: new Date(2025, 0, 1, 0, 0), minimum: null, maximum: max,
              error: "Datum darf nicht größer sein als 24.12. 18:30 Uhr" },
        ]
    }

    function test_range(data) {
        const field = createTemporaryObject(fieldComponent, testCase,
                                            { value: data.value, minimum: data.minimum, maximum: data.maximum })
        compare(field.errorText, data.error)
        compare(field.validate(), data.error === "")
    }

    function test_showsValueWithYearAndCaption() {
        const field = createTemporaryObject(fieldComponent, testCase, { value: new Date(2024, 2, 5, 14, 7) })
        compare(findChild(field, "display").text, "05.03.2024 14:07 Uhr")
    }

    function dayCell(grid, day) {
        for (let i = 0; i < grid.contentItem.children.length; ++i) {
            const cell = grid.contentItem.children[i]
            if (cell.text === String(day) && cell.opacity === 1)
                return cell
        }
        return null
    }

    // Picks 20 March by mouse, then 21:45 with the keyboard.
    function test_pickDateAndTime() {
        const field = createTemporaryObject(fieldComponent, testCase, { value: new Date(2024, 2, 5, 14, 7) })
        changedSpy.target = field
        changedSpy.clear()
        mouseClick(field)
        const datePicker = findChild(field, "datePicker")
        tryCompare(datePicker, "opened", true)
        const grid = findChild(field, "monthGrid")
        compare(grid.month, 2)
        compare(grid.year, 2024)
        mouseClick(dayCell(grid, 20))
        keyClick(Qt.Key_Return)

        const timePicker = findChild(field, "timePicker")
        tryCompare(timePicker, "opened", true)
        const hours = findChild(field, "hours")
        const minutes = findChild(field, "minutes")
        compare(hours.currentIndex, 14)
        compare(minutes.currentIndex, 7)
        hours.currentIndex = 21
        minutes.currentIndex = 45
        keyClick(Qt.Key_Return)

        tryCompare(changedSpy, "count", 1)
        compare(changedSpy.signalArguments[0][0], new Date(2024, 2, 20, 21, 45))
        compare(field.value, new Date(2024, 2, 20, 21, 45))
        compare(findChild(field, "display").text, "20.03.2024 21:45 Uhr")
    }

    // Without a value the pickers start at the app's clock, not the system's.
    function test_startsAtTheAppClock() {
        editorFixtures.setClock(new Date(2019, 6, 4, 9, 30))
        const field = createTemporaryObject(fieldComponent, testCase)
        mouseClick(field)
        const datePicker = findChild(field, "datePicker")
        tryCompare(datePicker, "opened", true)
        const grid = findChild(field, "monthGrid")
        compare(grid.month, 6)
        compare(grid.year, 2019)
        keyClick(Qt.Key_Return)
        tryCompare(findChild(field, "timePicker"), "opened", true)
        compare(findChild(field, "hours").currentIndex, 9)
        compare(findChild(field, "minutes").currentIndex, 30)
        keyClick(Qt.Key_Escape)
        editorFixtures.setClock(null)
    }

    // Arrow keys walk over the month's end; Escape leaves the value alone.
    function test_keyboard() {
        const field = createTemporaryObject(fieldComponent, testCase, { value: new Date(2024, 0, 30, 8, 0) })
        changedSpy.target = field
        changedSpy.clear()
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        const datePicker = findChild(field, "datePicker")
        tryCompare(datePicker, "opened", true)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Right)
        compare(findChild(field, "monthGrid").month, 1)
        keyClick(Qt.Key_Escape)
        tryCompare(datePicker, "visible", false)
        compare(changedSpy.count, 0)

        keyClick(Qt.Key_Return)
        tryCompare(datePicker, "opened", true)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(findChild(field, "timePicker"), "opened", true)
        keyClick(Qt.Key_Return)
        tryCompare(changedSpy, "count", 1)
        compare(field.value, new Date(2024, 1, 7, 8, 0))
    }
}
