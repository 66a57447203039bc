import QtQuick
import Torvel

DefaultScaffold {
    title: "Abmelden"
    navigationDrawer: true

    LogoutContent {
        anchors.fill: parent
    }
}
