import QtQuick
import QtQuick.Controls
import Torvel

// The application's version in the drawer header.
Label {
    property string version

    text: version
    color: ProjectTheme.textOn(ProjectTheme.shade(0.6), false)
    font.pixelSize: 14
}
