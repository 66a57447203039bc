import QtQuick
import QtTest
import Torvel

// The colours of an operation row by its kind.
TestCase {
    id: testCase
    name: "OperationListButton"
    width: 400
    height: 200
    when: windowShown

    Component {
        id: rowComponent
        OperationListButton {
            width: 400
            lines: ["2024/007: Brand Wohnung", "05.03.2024 14:07 Uhr", "Hauptstraße 12 21335 Lüneburg"]
        }
    }

    function test_colours_data() {
        return [
            { tag: "plain", kind: RowListModel.Plain, muted: false, background: "#FFFFFF", text: "#424242" },
            { tag: "plain, documentation list", kind: RowListModel.Plain, muted: true,
              background: "#FFFFFF", text: "#8A000000" },
            { tag: "made on this device", kind: RowListModel.DeviceOperation, muted: true,
              background: "#F39C11", text: "#FFFFFF" },
            { tag: "with notes", kind: RowListModel.OperationWithNotes, muted: true,
              background: "#5A78A0", text: "#FFFFFF" },
        ]
    }

    function test_colours(data) {
        const properties = { kind: data.kind }
        if (data.muted)
            properties.plainTextColor = ProjectTheme.mutedText
        const row = createTemporaryObject(rowComponent, testCase, properties)
        verify(Qt.colorEqual(row.backgroundColor, data.background), "background " + row.backgroundColor)
        verify(Qt.colorEqual(row.textColor, data.text), "text " + row.textColor)
        compare(findChild(row, "line2").color, row.textColor)
        compare(findChild(row, "line2").small, true)
        compare(findChild(row, "line1").small, false)
    }
}
