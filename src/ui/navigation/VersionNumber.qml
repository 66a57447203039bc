import QtQuick
import QtQuick.Controls

// The application's version in the drawer header.
Label {
    property string version

    text: version
    color: Qt.rgba(1, 1, 1, 0.6)
    font.pixelSize: 14
}
