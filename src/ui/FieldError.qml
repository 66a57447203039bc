import QtQuick
import QtQuick.Controls
import Torvel

// The message under a form field that did not validate; nothing is shown while it is empty.
Label {
    visible: text !== ""
    leftPadding: 12
    topPadding: 4
    color: ProjectTheme.error
    font.pixelSize: 12
}
