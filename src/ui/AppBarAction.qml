import QtQuick
import QtQuick.Controls
import Torvel

// An action of the app bar: an icon button whose text is read out and shown as tool tip.
ToolButton {
    id: root

    property int iconCode
    property bool solid: true

    Accessible.name: text
    display: AbstractButton.IconOnly
    ToolTip.visible: hovered && text.length > 0
    ToolTip.text: text
    ToolTip.delay: 800
    contentItem: Icon {
        codePoint: root.iconCode
        solid: root.solid
        size: 18
        color: ProjectTheme.primaryText
    }
}
