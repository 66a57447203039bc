import QtQuick
import QtQuick.Controls
import Torvel

// A caption (16) with spaceAbove and spaceBelow.
Label {
    property real spaceAbove: 0
    property real spaceBelow: 0

    topPadding: spaceAbove
    bottomPadding: spaceBelow
    color: ProjectTheme.fieldLabelText
    font.pixelSize: ProjectTheme.fieldLabelSize
    wrapMode: Text.Wrap
}
