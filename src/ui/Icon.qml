import QtQuick
import Torvel

// One glyph of the solid (default) or regular icon font, by code point.
Text {
    property int codePoint
    property bool solid: true
    property real size: 16

    text: String.fromCodePoint(codePoint)
    font.family: solid ? Icons.solid.family : Icons.regular.family
    font.weight: solid ? Icons.solid.weight : Icons.regular.weight
    font.styleName: solid ? Icons.solid.styleName : Icons.regular.styleName
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: ProjectTheme.bodyText
    Accessible.ignored: true
}
