import QtQuick
import QtQuick.Controls
import Torvel

// A card (radius 10) in backgroundColor around contentItem. Tap, Enter, Return or Space emit
// tapped(); a long press emits longPressed() instead. Set `text` (or Accessible.name) for
// screen readers.
AbstractButton {
    id: root

    property color backgroundColor: "white"

    signal tapped()
    signal longPressed()

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    padding: 0
    hoverEnabled: true
    // A disabled button is shown faded.
    opacity: enabled ? 1 : 0.45
    Accessible.name: text

    onClicked: tapped()
    onPressAndHold: longPressed()
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()

    background: Rectangle {
        implicitHeight: 40
        radius: 10
        color: root.down ? Qt.darker(root.backgroundColor, 1.12)
                         : root.hovered ? Qt.darker(root.backgroundColor, 1.05) : root.backgroundColor
        border.width: root.visualFocus ? 2 : 0
        border.color: ProjectTheme.borderFocus
    }
}
