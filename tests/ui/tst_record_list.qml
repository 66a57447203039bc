import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "RecordList"
    width: 500
    height: 700
    when: windowShown
    visible: true

    Component {
        id: listComponent
        RecordList {
            width: 500
            height: 700
            emptyText: "Keine Einsätze vorhanden"
            errorText: "Fehler bei der Abfrage von Einsätzen"
            iconCode: Icons.UserClock
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // Rows as page controllers make them (RowListModel), from the test's setup.
    function makeRows(count, kind) {
        return rowsFixture.make(count, kind)
    }

    function test_states_data() {
        return [
            { tag: "empty, all loaded", rows: 0, failed: false, more: false, screen: true, text: "Keine Einsätze vorhanden", spinner: false },
            { tag: "empty, loading the first page", rows: 0, failed: false, more: true, screen: false, text: "", spinner: true },
            { tag: "failed", rows: 3, failed: true, more: true, screen: true, text: "Fehler bei der Abfrage von Einsätzen", spinner: false },
            { tag: "rows, more to load", rows: 3, failed: false, more: true, screen: false, text: "", spinner: true },
            { tag: "rows, all loaded", rows: 3, failed: false, more: false, screen: false, text: "", spinner: false },
            { tag: "failed, no error screen: the rows stay", rows: 3, failed: true, more: false, screen: false, text: "",
              spinner: false, noErrorScreen: true },
            { tag: "empty without an empty text (a search without hits)", rows: 0, failed: false, more: false, screen: false,
              text: "", spinner: false, noEmptyText: true },
        ]
    }

    // Exactly one of the empty/error screen and the rows shows; the spinner row only while more can come.
    function test_states(data) {
        const properties = { model: makeRows(data.rows, RowListModel.Plain), failed: data.failed, moreToLoad: data.more }
        if (data.noErrorScreen)
            properties.errorText = ""
        if (data.noEmptyText)
            properties.emptyText = ""
        const list = createTemporaryObject(listComponent, testCase, properties)
        const screen = findChild(list, "emptyScreen")
        const rows = findChild(list, "rows")
        compare(screen.visible, data.screen)
        compare(rows.visible, !data.screen && data.rows > 0)
        if (data.screen)
            compare(findChild(screen, "caption").text, data.text)
        compare(rows.footerItem.height > 0, data.spinner)
    }

    function test_rowColours_data() {
        return [
            { tag: "plain", kind: RowListModel.Plain, muted: false, background: "#FFFFFF", text: "#424242" },
            { tag: "plain, documentation list", kind: RowListModel.Plain, muted: true,
              background: "#FFFFFF", text: "#8A000000" },
            // White on the orange would be too faint (2.2:1): the dark text instead.
            { tag: "made on this device", kind: RowListModel.DeviceOperation, muted: true,
              background: "#F39C11", text: "#1F1F1F" },
            { tag: "with notes", kind: RowListModel.OperationWithNotes, muted: true,
              background: "#5A78A0", text: "#FFFFFF" },
        ]
    }

    // The kind of a row picks its colours; the third line and those after it are small.
    function test_rowColours(data) {
        const properties = { model: makeRows(1, data.kind) }
        if (data.muted)
            properties.plainTextColor = ProjectTheme.mutedText
        const list = createTemporaryObject(listComponent, testCase, properties)
        const rows = findChild(list, "rows")
        tryVerify(() => rows.itemAtIndex(0) !== null)
        const row = rows.itemAtIndex(0)
        verify(Qt.colorEqual(row.backgroundColor, data.background), "background " + row.backgroundColor)
        verify(Qt.colorEqual(row.textColor, data.text), "text " + row.textColor)
        compare(findChild(row, "line2").color, row.textColor)
        compare(findChild(row, "line2").small, true)
        compare(findChild(row, "line1").small, false)
    }

    function test_tapsAndEnd() {
        const list = createTemporaryObject(listComponent, testCase, { model: makeRows(30, RowListModel.Plain), moreToLoad: true })
        const tapped = createTemporaryObject(spyComponent, testCase, { target: list, signalName: "rowTapped" })
        const ended = createTemporaryObject(spyComponent, testCase, { target: list, signalName: "endReached" })
        const rows = findChild(list, "rows")
        tryVerify(() => rows.itemAtIndex(1) !== null)
        mouseClick(rows.itemAtIndex(1))
        compare(tapped.count, 1)
        compare(tapped.signalArguments[0][0], 1)
        compare(ended.count, 0)
        rows.positionViewAtEnd()
        tryCompare(ended, "count", 1)

        // Nothing more to load: reaching the end again asks for nothing.
        list.moreToLoad = false
        rows.positionViewAtBeginning()
        rows.positionViewAtEnd()
        wait(50)
        compare(ended.count, 1)
    }

    // While the first rows load, a page with a loading text shows it with a spinner in the
    // list's place, and neither the empty screen nor rows.
    function test_loadingInPlace() {
        const list = createTemporaryObject(listComponent, testCase,
                                           { model: makeRows(0, RowListModel.Plain), loading: true, loadingText: "Personal laden..." })
        const loading = findChild(list, "loadingScreen")
        verify(loading.visible)
        compare(findChild(list, "emptyScreen").visible, false)
        list.loading = false
        verify(!loading.visible)
        verify(findChild(list, "emptyScreen").visible)
    }

    // A row's text at the right and its markers, each in the row's colour or its own; a long
    // press is told apart from a tap.
    function test_trailingTextMarkersAndLongPress() {
        const list = createTemporaryObject(listComponent, testCase, { model: rowsFixture.makeMarked() })
        const held = createTemporaryObject(spyComponent, testCase, { target: list, signalName: "rowPressedAndHeld" })
        const tapped = createTemporaryObject(spyComponent, testCase, { target: list, signalName: "rowTapped" })
        const rows = findChild(list, "rows")
        tryVerify(() => rows.itemAtIndex(0) !== null)
        const row = rows.itemAtIndex(0)
        tryVerify(() => findChild(row, "trailingText") !== null)
        compare(findChild(row, "trailingText").text, "08:15")
        const markers = []
        const part = findChild(row, "trailingText").parent
        for (let i = 0; i < part.children.length; ++i) {
            if (part.children[i].objectName === "marker")
                markers.push(part.children[i])
        }
        compare(markers.length, 2)
        compare(markers[0].codePoint, Icons.Paperclip)
        compare(markers[0].color, row.textColor)
        compare(markers[1].codePoint, Icons.Check)
        verify(Qt.colorEqual(markers[1].color, "#2E7D32"))
        // A marker with a name is read out after the row's lines.
        compare(markers[1].Accessible.name, "übermittelt")
        compare(row.text, "Jana Krüger, HLF 20/1, übermittelt")

        mousePress(row)
        wait(1200)
        mouseRelease(row)
        compare(held.count, 1)
        compare(held.signalArguments[0][0], 0)
        compare(tapped.count, 0)
    }
}
