import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "EditorPage"
    width: 500
    height: 700
    when: windowShown
    visible: true

    Component {
        id: pageComponent
        EditorPage {
            width: testCase.width
            height: testCase.height

            EditorTextField { objectName: "name"; key: "name" }
            EditorTextField { objectName: "keyword"; key: "keyword" }
            EditorTextField { objectName: "message"; key: "message" }
        }
    }

    function openPage(values) {
        const controller = editorFixtures.make()
        const page = createTemporaryObject(pageComponent, testCase,
                                           { controller: controller,
                                             arguments: { operation: editorFixtures.operation(), values: values } })
        return { page: page, controller: controller }
    }

    function test_requiredFieldAndPick() {
        const { page, controller } = openPage({ name: "Florian", keyword: "", message: "" })
        const keyword = findChild(page, "keyword")
        compare(findChild(page, "title").text, "Eintrag bearbeiten: 2026/007: Brand Wohnung - Dokumentation")
        verify(!findChild(page, "secondaryButton").visible)

        mouseClick(findChild(page, "primaryButton"))
        compare(keyword.errorText, "Wählen Sie ein AAO Stichwort aus")
        wait(50)
        compare(controller.saves, 0)

        const menu = findChild(keyword, "suggestionMenu")
        mouseClick(findChild(keyword, "trailingButton"))
        tryCompare(menu, "opened", true)
        compare(menu.itemAt(1).text, "B2 (Brand Wohnung)")
        mouseClick(menu.itemAt(1))
        compare(keyword.text, "B2")
        compare(keyword.errorText, "")
        compare(controller.values.keyword, "B2")

        mouseClick(findChild(page, "primaryButton"))
        tryCompare(controller, "saves", 1)
    }

    // The field shows the controller's value, also a later one, and hands typed text back.
    function test_fieldFollowsController() {
        const { page, controller } = openPage({ name: "Florian", keyword: "B1" })
        const name = findChild(page, "name")
        compare(name.text, "Florian")
        compare(findChild(page, "message").text, "")

        controller.setValue("name", "Ole")
        compare(name.text, "Ole")
        compare(name.field.editor.text, "Ole")

        name.forceActiveFocus()
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_K)
        compare(controller.values.name, "Olek")
        compare(controller.saves, 0)
    }

    // Enter moves through the fields; on the last one it saves.
    function test_keyboard() {
        const { page, controller } = openPage({ name: "Florian", keyword: "B1", message: "" })
        const name = findChild(page, "name")
        const keyword = findChild(page, "keyword")
        const message = findChild(page, "message")
        name.forceActiveFocus()
        keyClick(Qt.Key_Return)
        verify(keyword.field.editor.activeFocus)
        keyClick(Qt.Key_Return)
        verify(message.field.editor.activeFocus)
        compare(controller.saves, 0)
        keyClick(Qt.Key_Return)
        tryCompare(controller, "saves", 1)
    }

    Component {
        id: generatedPageComponent
        EditorPage {
            width: testCase.width
            height: testCase.height
        }
    }

    // The form makes both fields from their declaration. The storage location is read only,
    // named by its caption and shows its hint, also one set once it has loaded; Enter passes it
    // over. The e-mail field has the keyboard for addresses, takes any text, the empty one too,
    // and its "done" saves.
    function test_infoAndEmailFields() {
        const controller = editorFixtures.makeFieldKinds()
        const page = createTemporaryObject(generatedPageComponent, testCase,
                                           { controller: controller, arguments: { operation: editorFixtures.operation() } })
        const location = findChild(page, "location")
        const email = findChild(page, "email")
        verify(location)
        verify(email)

        compare(location.caption, "Speicherort")
        compare(location.field.editor.placeholderText, "Laden...")
        verify(location.field.editor.readOnly)
        compare(location.field.editor.Accessible.name, "Speicherort")
        controller.locate("Einsatzarchiv/2026/007")
        compare(location.field.editor.placeholderText, "Einsatzarchiv/2026/007")
        compare(location.field.editor.Accessible.name, "Speicherort")
        controller.locate("")
        compare(location.field.editor.placeholderText, "Speicherort")

        location.field.editor.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Return)
        compare(location.field.editor.text, "")
        wait(50)
        compare(controller.saves, 0)

        compare(email.caption, "E-Mail")
        compare(email.field.editor.placeholderText, "E-Mail")
        const hints = email.field.editor.inputMethodHints
        compare(hints & Qt.ImhEmailCharactersOnly, Qt.ImhEmailCharactersOnly)
        compare(email.keyboardAction, "done")
        email.field.editor.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryCompare(controller, "saves", 1)
        compare(email.errorText, "")
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_At)
        compare(controller.values.email, "x@")
        keyClick(Qt.Key_Enter)
        tryCompare(controller, "saves", 2)
    }

    StackView {
        id: stack
        anchors.fill: parent
    }

    // Pushed as Main.qml pushes a route: the page's controller opens with the operation.
    function test_pushedWithOperation() {
        const page = stack.push("qrc:/Torvel/screens/reports/ReportEditPage.qml",
                                { arguments: { operation: editorFixtures.operation() } })
        compare(findChild(page, "title").text, "Bericht schreiben: 2026/007: Brand Wohnung - Dokumentation")
        stack.clear()
    }

    // The vehicle editor: the arrival shows only while its switch is on; a save with an empty
    // crew shows the field's message and the page's toast, and sends nothing.
    function test_vehicleEditor() {
        const page = stack.push("qrc:/Torvel/screens/reports/EnginesEditPage.qml",
                                { arguments: { operation: editorFixtures.operation() } })
        const editor = page.controller
        compare(findChild(page, "title").text, "Fahrzeug hinzufügen: 2026/007: Brand Wohnung - Dokumentation")
        verify(!findChild(page, "secondaryButton").visible)

        const time = new Date(2026, 11, 15, 10, 0)
        editor.setValue("status3", time)
        editor.setValue("status4", time)
        const departure = findChild(page, "departure")
        const arrival = findChild(page, "arrival")
        tryCompare(departure, "visible", true)
        verify(!arrival.visible)
        mouseClick(findChild(findChild(page, "arrivalSet"), "checkButton"))
        verify(editor.values.arrivalSet)
        tryCompare(arrival, "visible", true)
        mouseClick(findChild(findChild(page, "arrivalSet"), "checkButton"))
        verify(!editor.values.arrivalSet)
        tryCompare(arrival, "visible", false)

        const toasts = editorFixtures.errorToasts().length
        mouseClick(findChild(page, "primaryButton"))
        compare(findChild(page, "crew").errorText, "Bitte geben Sie die Besatzung an")
        const shown = editorFixtures.errorToasts()
        compare(shown.length, toasts + 1)
        compare(shown[shown.length - 1], "Bitte überprüfen Sie die Zeiten des Fahrzeuges")
        stack.clear()
    }
}
