import QtQuick
import QtQuick.Controls
import Torvel

// A line of text: the small form is 14 and normal weight, otherwise `size` and bold.
Label {
    property bool small: false
    property real size: ProjectTheme.bodySize

    color: ProjectTheme.bodyText
    font.pixelSize: small ? ProjectTheme.smallSize : size
    font.bold: !small
    wrapMode: Text.Wrap
}
