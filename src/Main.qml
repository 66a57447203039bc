import QtQuick
import QtQuick.Controls

ApplicationWindow {
    visible: true
    width: 1024
    height: 720
    title: "Torvel"

    Label {
        anchors.centerIn: parent
        text: "Torvel"
        font.pixelSize: 32
    }
}
