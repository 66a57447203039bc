import QtQuick
import Torvel

// The question and the button that signs out.
Item {
    LogoutContentController {
        id: controller
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 560)

        ThemeHeadline {
            width: parent.width
            text: "Sind Sie sicher, dass Sie sich abmelden möchten?"
        }
        Item { width: 1; height: 24 }
        ThemeButton {
            width: parent.width
            text: "Abmelden"
            backgroundColor: ProjectTheme.red
            onTapped: controller.logout()
        }
    }
}
