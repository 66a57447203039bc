import QtQuick
import Torvel

// The content of a theme button: a caption, centred or left-aligned, with space on four sides
// and an optional fixed width; or, when iconCodePoint is set, an icon in place of the caption.
Item {
    id: root

    property string text
    property color textColor: ProjectTheme.primaryText
    property real fontSize: ProjectTheme.bodySize
    property bool centered: true
    property real fixedWidth: 0   // 0: as wide as the caption or the space given
    property real padding: 10
    property int iconCodePoint: 0

    implicitWidth: (fixedWidth > 0 ? fixedWidth : shown.implicitWidth) + 2 * padding
    implicitHeight: shown.implicitHeight + 2 * padding

    readonly property Item shown: iconCodePoint !== 0 ? icon : caption

    CaptionText {
        id: caption
        visible: root.iconCodePoint === 0
        anchors.fill: parent
        anchors.margins: root.padding
        text: root.text
        size: root.fontSize
        color: root.textColor
        horizontalAlignment: root.centered ? Text.AlignHCenter : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }
    Icon {
        id: icon
        visible: root.iconCodePoint !== 0
        anchors.centerIn: parent
        codePoint: root.iconCodePoint
        size: root.fontSize * 1.25
        color: root.textColor
    }
}
