import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// A modal alert: title, scrollable message and a raised "OK" button that closes it. A tap
// outside (or Escape) closes it only when `dismissible`. finished() follows every close.
Dialog {
    id: root

    property string message
    property bool dismissible: true

    signal finished()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 480)
    modal: true
    focus: true
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    Material.accent: ProjectTheme.red

    onClosed: finished()

    contentItem: Flickable {
        id: body
        // Delayed: the wrapped text settles its height while the dialog takes its width, which
        // would otherwise be reported as a binding loop.
        Binding on implicitHeight {
            value: Math.min(messageText.implicitHeight, root.parent ? root.parent.height * 0.5 : 300)
            delayed: true
        }
        contentHeight: messageText.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Label {
            id: messageText
            width: body.width
            text: root.message
            wrapMode: Text.Wrap
            color: ProjectTheme.bodyText
            font.pixelSize: ProjectTheme.bodySize
        }
    }

    footer: DialogButtonBox {
        focus: true
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()

        Button {
            objectName: "okButton"
            text: "OK"
            Accessible.name: text
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
