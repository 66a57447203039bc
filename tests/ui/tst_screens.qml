import QtQuick
import QtTest
import Torvel

TestCase {
    id: testCase
    name: "Screens"
    width: 500
    height: 800
    when: windowShown
    visible: true

    Component {
        id: emptyComponent
        EmptyScreen {
            width: 500
            text: "Keine Einsätze vorhanden"
            iconCodePoint: 0xF134
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_fit_data() {
        return [
            { tag: "fits", maxHeight: 600, topSpacer: 0, scaled: false },
            { tag: "too high", maxHeight: 150, topSpacer: 0, scaled: true },
            { tag: "too high with spacer", maxHeight: 300, topSpacer: 200, scaled: true },
        ]
    }

    // The block never overflows maxHeight and is never blown up.
    function test_fit(data) {
        const screen = createTemporaryObject(emptyComponent, testCase,
                                             { maxHeight: data.maxHeight, topSpacer: data.topSpacer })
        const block = findChild(screen, "block")
        const caption = findChild(screen, "caption")
        verify(caption.mapToItem(block, 0, 0).y >= data.topSpacer + 240 + 20)
        compare(block.implicitHeight > data.maxHeight, data.scaled)
        if (data.scaled)
            fuzzyCompare(block.implicitHeight * block.scale, data.maxHeight, 0.5)
        else
            compare(block.scale, 1)
    }

    function test_defaultHeightIsHalfTheWindow() {
        const screen = createTemporaryObject(emptyComponent, testCase)
        compare(screen.maxHeight, testCase.Window.height / 2)
    }

    function test_tap_data() {
        return [
            { tag: "tappable", tappable: true },
            { tag: "not tappable", tappable: false },
        ]
    }

    // A tappable screen is a button: a tap, Enter, Return and Space each emit tapped() once, it
    // takes the focus by Tab and shows it. Any other screen is left alone by all of them.
    function test_tap(data) {
        const screen = createTemporaryObject(emptyComponent, testCase, { tappable: data.tappable })
        const tapped = createTemporaryObject(spyComponent, testCase, { target: screen, signalName: "tapped" })
        mouseClick(screen)
        compare(tapped.count, data.tappable ? 1 : 0)
        compare(screen.activeFocusOnTab, data.tappable)
        screen.forceActiveFocus(Qt.TabFocusReason)
        compare(findChild(screen, "focusFrame").visible, data.tappable)
        for (const key of [Qt.Key_Enter, Qt.Key_Return, Qt.Key_Space])
            keyClick(key)
        compare(tapped.count, data.tappable ? 4 : 0)
        compare(screen.Accessible.ignored, !data.tappable)
    }
}
