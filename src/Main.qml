import QtQuick
import QtQuick.Controls

ApplicationWindow {
    visible: true
    width: 1024
    height: 720
    title: "Torvel"

    Image {
        anchors.centerIn: parent
        source: "qrc:/Torvel/assets/images/logo.png"
        width: 200; height: 200
    }
}
