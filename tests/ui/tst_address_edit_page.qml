import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

// The party editor's own part of the view: the role switches, their layout by width, and the
// required "Vorname/Firma".
TestCase {
    id: testCase
    name: "AddressEditPage"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        AddressEditPage {}
    }

    function openPage(width, address) {
        const arguments = { operation: editorFixtures.operation() }
        if (address !== undefined)
            arguments.address = address
        return createTemporaryObject(pageComponent, testCase, { width: width, height: testCase.height, arguments: arguments })
    }

    function role(page, key) {
        return findChild(page, key)
    }

    function test_layoutByWidth_data() {
        return [
            // A quarter of 1000 less 60 is 190: one row of four.
            { tag: "wide", width: 1000, rows: 1, columnWidth: 190 },
            // A quarter of 800 less 60 is exactly 140: still one row.
            { tag: "just wide enough", width: 800, rows: 1, columnWidth: 140 },
            // 139: two rows of two, each column 140 wide.
            { tag: "narrow", width: 796, rows: 2, columnWidth: 140 },
            { tag: "phone", width: 400, rows: 2, columnWidth: 140 }
        ]
    }

    function test_layoutByWidth(data) {
        const page = openPage(data.width)
        const injured = role(page, "geschaedigter")
        const causer = role(page, "verursacher")
        const owner = role(page, "eigentuemer")
        const bearer = role(page, "kostentraeger")
        for (const column of [injured, causer, owner, bearer])
            compare(column.width, data.columnWidth)
        compare(causer.y, injured.y)
        verify(causer.x > injured.x)
        compare(bearer.y, owner.y)
        verify(bearer.x > owner.x)
        if (data.rows === 1) {
            compare(owner.y, injured.y)
            verify(owner.x > causer.x)
        } else {
            verify(owner.y > injured.y)
            compare(owner.x, injured.x)
        }
    }

    // The switches show the party's roles and write a change into the values at once.
    function test_switches() {
        const page = openPage(1000, editorFixtures.address())
        const causer = findChild(role(page, "verursacher"), "switch")
        const injured = findChild(role(page, "geschaedigter"), "switch")
        verify(causer.checked)
        verify(!injured.checked)
        verify(findChild(role(page, "kostentraeger"), "switch").checked)
        compare(findChild(page, "name2").text, "Kai")

        mouseClick(injured)
        verify(injured.checked)
        compare(page.controller.values.geschaedigter, true)
        mouseClick(causer)
        compare(page.controller.values.verursacher, false)
        verify(!causer.checked)

        // A value the controller sets later is shown too.
        page.controller.setValue("verursacher", true)
        verify(causer.checked)
    }

    // "Speichern" with "Vorname/Firma" empty shows its message; "Nachname/Abteilung" may be empty.
    function test_requiredName() {
        const page = openPage(1000)
        compare(findChild(page, "title").text, "Adresse hinzufügen: 2026/007: Brand Wohnung - Dokumentation")
        verify(!findChild(page, "secondaryButton").visible)
        page.save()   // what "Speichern" does; the button lies below the window's edge
        compare(findChild(page, "name2").errorText, "Geben Sie einen Vornamen oder Firmennamen ein")
        compare(findChild(page, "name1").errorText, "")

        const edited = openPage(1000, editorFixtures.address())
        compare(findChild(edited, "title").text, "Adresse bearbeiten: 2026/007: Brand Wohnung - Dokumentation")
        verify(findChild(edited, "secondaryButton").visible)
    }
}
