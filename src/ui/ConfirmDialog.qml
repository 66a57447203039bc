import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Torvel

// A modal question: title, message (in a box 130 high) and two text buttons, cancelLabel then
// confirmLabel. Cancel, Escape or a tap outside only close. Confirm closes, and once the dialog
// is closed, confirmed() follows. finished() follows every close.
Dialog {
    id: root

    property string message
    property string cancelLabel
    property string confirmLabel

    signal confirmed()
    signal finished()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 480)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.accent: ProjectTheme.red

    onAboutToShow: d.confirming = false
    onClosed: {
        const confirming = d.confirming
        d.confirming = false
        if (confirming)
            confirmed()
        finished()
    }

    QtObject {
        id: d
        property bool confirming: false

        function confirm() {
            confirming = true
            root.close()
        }
    }

    contentItem: Flickable {
        id: body
        implicitHeight: 130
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

    // Own row, not a DialogButtonBox: the order cancel, confirm must not follow the platform.
    footer: Item {
        implicitHeight: buttons.implicitHeight + 16

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.top: parent.top
            spacing: 8

            Button {
                objectName: "cancelButton"
                text: root.cancelLabel
                Accessible.name: text
                flat: true
                focus: true
                onClicked: root.close()
                Keys.onReturnPressed: root.close()
                Keys.onEnterPressed: root.close()
            }
            Button {
                objectName: "confirmButton"
                text: root.confirmLabel
                Accessible.name: text
                flat: true
                onClicked: d.confirm()
                Keys.onReturnPressed: d.confirm()
                Keys.onEnterPressed: d.confirm()
            }
        }
    }
}
