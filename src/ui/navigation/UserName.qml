import QtQuick
import QtQuick.Controls

// The signed-in user's name in the drawer header.
Label {
    property string name

    text: name
    color: Qt.rgba(1, 1, 1, 0.6)
    font.pixelSize: 16
}
