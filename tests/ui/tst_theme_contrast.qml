import QtQuick
import QtTest
import Torvel

// Text on the theme's colours is readable (WCAG 2.1 AA): 4.5:1, large bold text 3:1. The
// colours themselves are the theme's; only the text on them is chosen or darkened.
TestCase {
    id: testCase
    name: "ThemeContrast"
    when: windowShown

    Component {
        id: userNameComponent
        UserName { name: "Jan Meyer" }
    }
    Component {
        id: rowComponent
        MultiLineButton { lines: ["2026/054: Brand Wohnung"] }
    }

    function test_contrastFormula() {
        fuzzyCompare(ProjectTheme.contrast("white", "black"), 21, 0.01)
        fuzzyCompare(ProjectTheme.contrast("#777777", "white"), 4.48, 0.01)
        compare(ProjectTheme.contrast("#E23A25", "#E23A25"), 1)
    }

    function test_textOnThemeColours_data() {
        return [
            { tag: "app bar and buttons (large)", background: ProjectTheme.red, large: true, white: true },
            { tag: "red, small text", background: ProjectTheme.red, large: false, white: false },
            { tag: "destructive button", background: ProjectTheme.secondary, large: true, white: true },
            { tag: "green, large", background: ProjectTheme.green, large: true, white: true },
            { tag: "green note", background: ProjectTheme.green, large: false, white: false },
            { tag: "orange row", background: ProjectTheme.orange, large: false, white: false },
            { tag: "row with notes", background: ProjectTheme.operationWithNotesRow, large: false, white: true },
            { tag: "drawer header", background: ProjectTheme.shade(0.6), large: false, white: false },
        ]
    }

    function test_textOnThemeColours(data) {
        const text = ProjectTheme.textOn(data.background, data.large)
        compare(Qt.colorEqual(text, ProjectTheme.primaryText), data.white)
        verify(ProjectTheme.contrast(text, data.background) >= (data.large ? 3 : 4.5))
    }

    // Theme colours as text on white (the sheet's green and orange buttons) are darkened only as
    // far as they must be.
    function test_readableOnWhite_data() {
        return [
            { tag: "orange", color: ProjectTheme.orange },
            { tag: "green", color: ProjectTheme.green },
            { tag: "already dark", color: ProjectTheme.bodyText },
        ]
    }

    function test_readableOnWhite(data) {
        const readable = ProjectTheme.readableOn(data.color, "white", false)
        verify(ProjectTheme.contrast(readable, "white") >= 4.5)
        if (ProjectTheme.contrast(data.color, "white") >= 4.5)
            verify(Qt.colorEqual(readable, data.color))
        else
            verify(ProjectTheme.contrast(readable, "white") < 6)
    }

    function test_drawerHeaderAndRows() {
        const user = createTemporaryObject(userNameComponent, testCase)
        verify(ProjectTheme.contrast(user.color, ProjectTheme.shade(0.6)) >= 4.5)
        verify(user.font.bold)
        const row = createTemporaryObject(rowComponent, testCase, {
            backgroundColor: ProjectTheme.rowBackground(RowListModel.DeviceOperation),
            textColor: ProjectTheme.rowText(RowListModel.DeviceOperation, ProjectTheme.bodyText) })
        verify(ProjectTheme.contrast(row.textColor, row.backgroundColor) >= 4.5)
    }
}
