import QtQuick
import QtQuick.Controls
import Torvel

// The start page: the brigade's logo and the login form, centred and scrollable; no app bar.
Page {
    property var arguments: ({})

    title: "Anmeldung"
    Accessible.name: title

    background: Rectangle { color: "white" }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 80)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 32

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/Torvel/assets/images/logo.png"
                width: 200
                height: 200
                sourceSize.width: 400
                sourceSize.height: 400
                fillMode: Image.PreserveAspectFit
                // Drawn at half its size; a mipmapped texture also stays out of the shared
                // texture atlas, which would otherwise be made (8 MB) for this one picture.
                mipmap: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Logo der Feuerwehr"
            }

            LoginForm {
                width: parent.width
            }
        }
    }
}
