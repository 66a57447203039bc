import QtQuick
import Torvel

// One glyph of the solid (default) or regular icon font, by code point.
Text {
    property int codePoint
    property bool solid: true
    property real size: 16

    text: String.fromCodePoint(codePoint)
    font.family: solid ? IconFonts.solid.family : IconFonts.regular.family
    font.weight: solid ? IconFonts.solid.weight : IconFonts.regular.weight
    font.styleName: solid ? IconFonts.solid.styleName : IconFonts.regular.styleName
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: ProjectTheme.bodyText
    Accessible.ignored: true
}
