import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "BottomSheet"
    width: 600
    height: 500
    when: windowShown

    Component {
        id: sheetComponent
        BottomSheet {
            sheetArgs: ({ name: "Löschzug 1" })
            sheet: Column {
                property var sheetArgs
                signal done(var result)

                Button {
                    objectName: "choose"
                    text: sheetArgs ? sheetArgs.name : ""
                    onClicked: parent.done({ chosen: sheetArgs.name })
                }
            }
        }
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    function openSheet(desktop) {
        const sheet = createTemporaryObject(sheetComponent, testCase, { desktop: desktop })
        finishedSpy.target = sheet
        finishedSpy.clear()
        sheet.open()
        tryCompare(sheet, "opened", true)
        return sheet
    }

    function test_finish_data() {
        return [
            { tag: "phone, done", desktop: false, how: "done", result: { chosen: "Löschzug 1" } },
            { tag: "phone, tap outside", desktop: false, how: "outside", result: undefined },
            { tag: "phone, Escape", desktop: false, how: "escape", result: undefined },
            { tag: "phone, drag down", desktop: false, how: "drag", result: undefined },
            { tag: "desktop, done", desktop: true, how: "done", result: { chosen: "Löschzug 1" } },
            { tag: "desktop, tap outside", desktop: true, how: "outside", result: undefined },
        ]
    }

    function test_finish(data) {
        const sheet = openSheet(data.desktop)
        const choose = findChild(sheet, "choose")
        compare(choose.text, "Löschzug 1")

        if (data.how === "done") {
            mouseClick(choose)
        } else if (data.how === "outside") {
            mouseClick(testCase, 5, 5)
        } else if (data.how === "escape") {
            keyClick(Qt.Key_Escape)
        } else {
            const handle = findChild(sheet, "sheetHandle")
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, sheet.height / 2, Qt.LeftButton, Qt.NoModifier, 20)
        }

        finishedSpy.wait()
        wait(50)
        compare(finishedSpy.count, 1)
        compare(finishedSpy.signalArguments[0][0], data.result)
        compare(sheet.visible, false)
    }

    function test_shortDragKeepsSheetOpen() {
        const sheet = openSheet(false)
        const handle = findChild(sheet, "sheetHandle")
        mouseDrag(handle, handle.width / 2, handle.height / 2, 0, sheet.height / 8, Qt.LeftButton, Qt.NoModifier, 20)
        wait(300)
        verify(sheet.opened)
        compare(finishedSpy.count, 0)
        tryCompare(sheet, "y", testCase.height - sheet.height)
    }

    function test_form_data() {
        return [{ tag: "phone", desktop: false }, { tag: "desktop", desktop: true }]
    }

    // A phone sheet sits on the bottom edge; a desktop one in the middle.
    function test_form(data) {
        const sheet = openSheet(data.desktop)
        tryCompare(sheet, "y", data.desktop ? (testCase.height - sheet.height) / 2 : testCase.height - sheet.height)
        compare(findChild(sheet, "sheetHandle").visible, !data.desktop)
    }

    Component {
        id: tallSheetComponent
        BottomSheet {
            property bool full: false
            sheet: Item {
                property bool fullHeight: full
                implicitHeight: 2000
            }
        }
    }

    // A sheet whose content declares fullHeight may take the whole height (on a desktop all but
    // a margin); any other stops short of it.
    function test_height_data() {
        return [
            { tag: "phone", desktop: false, full: false, height: 450 },
            { tag: "phone, full height", desktop: false, full: true, height: 500 },
            { tag: "desktop", desktop: true, full: false, height: 400 },
            { tag: "desktop, full height", desktop: true, full: true, height: 452 },
        ]
    }

    function test_height(data) {
        const sheet = createTemporaryObject(tallSheetComponent, testCase, { desktop: data.desktop, full: data.full })
        sheet.open()
        tryCompare(sheet, "opened", true)
        compare(sheet.height, data.height)
        tryCompare(sheet, "y", (testCase.height - data.height) / (data.desktop ? 2 : 1))
    }

    Component {
        id: oneButtonSheetComponent
        BottomSheet {
            property SheetController formController
            property string label
            sheet: SheetForm {
                oneButton: true
                fullHeight: true
                confirmLabel: label
                controller: formController

                Item { width: 10; height: 900 }
            }
        }
    }

    // The foot of one button, raised in the theme red across the sheet: "Anwenden" closes the
    // sheet with the work's result, "Schließen" of a sheet that only shows without one. The
    // form is taller than the window: the sheet takes the whole height and scrolls to its foot.
    function test_oneButton_data() {
        return [
            { tag: "Anwenden", label: "Anwenden", show: false, key: "4711", result: "Jana Krüger" },
            { tag: "Schließen", label: "Schließen", show: true, result: undefined },
        ]
    }

    function test_oneButton(data) {
        const controller = data.show ? editorFixtures.makeShowSheet() : editorFixtures.makeSheet()
        const sheet = createTemporaryObject(oneButtonSheetComponent, testCase,
                                            { desktop: false, formController: controller, label: data.label })
        finishedSpy.target = sheet
        finishedSpy.clear()
        sheet.open()
        tryCompare(sheet, "opened", true)
        compare(sheet.height, testCase.height)
        verify(!findChild(sheet, "cancelButton"))
        const button = findChild(sheet, "confirmButton")
        compare(button.text, data.label)
        compare(button.Accessible.name, data.label)
        verify(button.highlighted)
        verify(Qt.colorEqual(button.Material.accent, ProjectTheme.red))
        const scroll = findChild(sheet, "sheetScroll")
        compare(button.width, scroll.width)
        if (!data.show)
            findChild(sheet.contentItem, "key").text = data.key

        verify(scroll.interactive)
        scroll.contentY = scroll.contentHeight - scroll.height
        wait(50)
        mouseClick(button)
        if (!data.show) {
            tryCompare(sheet, "busy", true)
            editorFixtures.openGate()
        }
        finishedSpy.wait()
        compare(finishedSpy.signalArguments[0][0], data.result)
    }

    Component {
        id: formSheetComponent
        BottomSheet {
            sheet: SheetForm {
                title: "Bitte Transponder auflegen"
                controller: editorFixtures.makeSheet()
            }
        }
    }

    // A sheet with a controller: Enter in a field that does not submit does nothing; while its
    // work runs the sheet stays open (Escape and a tap outside do not close it) and an alert may
    // stand above it; a result closes it with that result.
    function test_sheetForm_data() {
        return [{ tag: "phone", desktop: false }, { tag: "desktop", desktop: true }]
    }

    function test_sheetForm(data) {
        const sheet = createTemporaryObject(formSheetComponent, testCase, { desktop: data.desktop })
        finishedSpy.target = sheet
        finishedSpy.clear()
        sheet.open()
        tryCompare(sheet, "opened", true)
        const key = findChild(sheet.contentItem, "key")
        verify(key)
        compare(key.caption, "Transponder")
        const alerts = editorFixtures.alerts().length

        key.forceActiveFocus()
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_8)
        keyClick(Qt.Key_Return)
        wait(50)
        verify(sheet.opened)
        verify(!sheet.busy)

        mouseClick(findChild(sheet, "confirmButton"))
        tryCompare(sheet, "busy", true)
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 5, 5)
        wait(50)
        verify(sheet.opened)
        editorFixtures.openGate()
        tryCompare(sheet, "busy", false)
        compare(editorFixtures.alerts().length, alerts + 1)
        compare(editorFixtures.alerts()[alerts], "Nicht gefunden")
        verify(sheet.opened)
        compare(finishedSpy.count, 0)

        key.text = "4711"
        mouseClick(findChild(sheet, "confirmButton"))
        tryCompare(sheet, "busy", true)
        editorFixtures.openGate()
        finishedSpy.wait()
        compare(finishedSpy.signalArguments[0][0], "Jana Krüger")
    }

    // An empty required field shows its message and starts no work.
    function test_sheetFormValidates() {
        const sheet = createTemporaryObject(formSheetComponent, testCase, { desktop: true })
        sheet.open()
        tryCompare(sheet, "opened", true)
        mouseClick(findChild(sheet, "confirmButton"))
        compare(findChild(sheet.contentItem, "key").errorText, "Bitte geben Sie eine Nummer ein")
        verify(!sheet.busy)
        verify(sheet.opened)
    }
}
