import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

// The function and certificate sheet as a person works it: a tap anywhere on a row, its caption
// included, chooses; Tab reaches each row and Space turns it; the result carries the choice.
TestCase {
    id: testCase
    name: "FunctionSheet"
    width: 600
    height: 600
    when: windowShown

    Component {
        id: sheetComponent
        BottomSheet {
            desktop: true
            sheetArgs: ({ operation: editorFixtures.operation() })
            sheet: PersonalFunctionCertificateSheet {}
        }
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    function openSheet() {
        const sheet = createTemporaryObject(sheetComponent, testCase)
        finishedSpy.target = sheet
        finishedSpy.clear()
        sheet.open()
        tryCompare(sheet, "opened", true)
        return sheet
    }

    // The function rows in their order.
    function functionRows(sheet) {
        const column = findChild(sheet.contentItem, "functions")
        const rows = []
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].caption !== undefined)
                rows.push(column.children[i])
        }
        return rows
    }

    function test_tapOnCaption_data() {
        return [
            { tag: "on the caption", where: "caption" },
            { tag: "beside the caption", where: "middle" },
        ]
    }

    // "Arbeitgeberbescheinigung:" and "Fahrzeugführer:" taken by their captions (or the free room
    // of their rows) reach the result.
    function test_tapOnCaption(data) {
        const sheet = openSheet()
        const certificate = findChild(sheet.contentItem, "certificate")
        const controller = certificate.controller
        const leader = functionRows(sheet)[0]
        compare(leader.caption, "Fahrzeugführer:")
        compare(certificate.caption, "Arbeitgeberbescheinigung:")
        const x = row => data.where === "caption" ? 5 : row.width / 2

        mouseClick(certificate, x(certificate), certificate.height / 2)
        compare(controller.values.certificate, true)
        verify(certificate.checked)
        mouseClick(leader, x(leader), leader.height / 2)
        verify(leader.checked)

        mouseClick(findChild(sheet.contentItem, "confirmButton"))
        finishedSpy.wait()
        const choice = finishedSpy.signalArguments[0][0]
        compare(choice.function, 0)                 // FunctionCase.leader
        compare(choice.certificate, true)
    }

    // Tab goes from row to row with the focus shown; Space and Return take the row in focus.
    function test_keyboard() {
        const sheet = openSheet()
        const rows = functionRows(sheet)
        const certificate = findChild(sheet.contentItem, "certificate")
        const controller = certificate.controller
        rows[0].forceActiveFocus(Qt.TabFocusReason)
        verify(rows[0].activeFocus)
        keyClick(Qt.Key_Tab)
        verify(rows[1].activeFocus)
        verify(rows[1].visualFocus)
        keyClick(Qt.Key_Space)
        verify(rows[1].checked)                 // "Maschinist:"
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        verify(certificate.activeFocus)
        keyClick(Qt.Key_Space)
        compare(controller.values.certificate, true)
        keyClick(Qt.Key_Return)
        compare(controller.values.certificate, false)
        keyClick(Qt.Key_Enter)
        compare(controller.values.certificate, true)
        keyClick(Qt.Key_Backtab)
        verify(rows[2].activeFocus)
    }
}
