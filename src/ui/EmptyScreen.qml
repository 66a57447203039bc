import QtQuick
import QtQuick.Controls
import Torvel

// The loading and empty state of pages: a large grey icon and the text under it.
DefaultScreen {
    id: root

    property string text
    property int iconCodePoint
    property bool iconSolid: true
    property real fontSize: 28
    property real imageSize: 240

    Accessible.name: text

    content: Icon {
        codePoint: root.iconCodePoint
        solid: root.iconSolid
        size: root.imageSize
        color: ProjectTheme.grey
    }
    caption: Label {
        objectName: "caption"
        text: root.text
        font.pixelSize: root.fontSize
        color: ProjectTheme.bodyText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
