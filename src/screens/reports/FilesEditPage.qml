import QtQuick
import QtQuick.Controls
import Torvel

// "Datei bearbeiten": the picture of a picture attachment (tapped to load), the storage place of
// a linked document, the title, and "Downloaden", which saves the attachment and opens it.
EditorPage {
    id: page

    controller: FilesEditPageController {
        id: editor
    }

    Item {
        objectName: "picturePlace"
        visible: editor.isPicture
        width: parent ? parent.width : 0
        height: visible ? (picture.status === Image.Ready ? picture.height : placeholderScreen.height) : 0

        Image {
            id: picture
            objectName: "picture"
            // No larger than the picture itself, nor wider than the form.
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth > 0 ? Math.min(parent.width, implicitWidth) : parent.width
            height: status === Image.Ready && implicitWidth > 0 ? Math.min(width * implicitHeight / implicitWidth, 480) : 0
            source: editor.picture
            sourceSize.width: 1024
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            mipmap: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "Bild"
        }

        EmptyScreen {
            id: placeholderScreen
            objectName: "pictureScreen"
            visible: picture.status !== Image.Ready
            width: parent.width
            height: 120
            maxHeight: 120
            text: editor.fileLoading ? "Laden..." : "Tippen um Bild zu laden"
            iconCodePoint: Icons.Image
            iconSolid: false
            imageSize: 50
            fontSize: 12
            tappable: !editor.fileLoading && !editor.pictureLoaded
            onTapped: editor.loadPicture()
        }
    }

    EditorTextField {
        objectName: "locationField"
        key: "dokument"
        visible: editor.hasDocument
    }
    EditorTextField {
        objectName: "titleField"
        key: "title"
    }

    belowButtons: ThemeButton {
        objectName: "downloadButton"
        width: parent ? parent.width : 0
        text: "Downloaden"
        backgroundColor: ProjectTheme.red
        Accessible.name: text
        onTapped: editor.download()
    }
}
