import QtQuick
import QtQuick.Controls
import Torvel

// The signed-in user's name in the drawer header.
Label {
    property string name

    text: name
    // On the drawer header's shade of red.
    color: ProjectTheme.textOn(ProjectTheme.shade(0.6), false)
    font.pixelSize: 16
    font.bold: true
}
