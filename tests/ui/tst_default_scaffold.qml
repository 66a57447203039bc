import QtQuick
import QtQuick.Controls
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "DefaultScaffold"
    width: 500
    height: 600
    when: windowShown
    visible: true

    Component {
        id: withDrawer
        DefaultScaffold {
            anchors.fill: parent
            title: "Einsätze"
            actions: [ToolButton { objectName: "add"; text: "Neu" }]
            drawer: Drawer { width: 200; height: testCase.height }
            bottomBar: TabBar { objectName: "tabs"; TabButton { text: "Einsatz" } }
            Label { objectName: "body"; text: "Inhalt" }
        }
    }

    Component {
        id: withoutDrawer
        DefaultScaffold {
            anchors.fill: parent
            title: "Abmelden"
        }
    }

    function test_frame() {
        const page = createTemporaryObject(withDrawer, testCase)
        const menu = findChild(page, "menuButton")
        const title = findChild(page, "title")
        compare(menu.Accessible.name, "Menü")
        compare(title.text, "Einsätze")
        verify(findChild(page, "add").visible)
        compare(page.footer, findChild(page, "tabs"))
        verify(findChild(page, "body").visible)

        mouseClick(menu)
        tryCompare(page.drawer, "opened", true)
    }

    Component {
        id: modulePage
        DefaultScaffold {
            anchors.fill: parent
            title: "Fehlersuche"
            navigationDrawer: true
        }
    }

    // A module page makes its own navigation drawer with the module entries.
    function test_navigationDrawer() {
        const page = createTemporaryObject(modulePage, testCase)
        verify(page.drawer !== null)
        verify(findChild(page, "menuButton").visible)
        compare(page.arguments, ({}))
        mouseClick(findChild(page, "menuButton"))
        tryCompare(page.drawer, "opened", true)
    }

    function test_noDrawerNoMenuButton() {
        const page = createTemporaryObject(withoutDrawer, testCase)
        verify(!findChild(page, "menuButton").visible)
        compare(page.footer, null)
    }
}
