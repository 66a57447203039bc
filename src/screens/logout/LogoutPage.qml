import QtQuick
import Torvel

DefaultScaffold {
    property var arguments: ({})

    title: "Abmelden"
    drawer: MyNavigation {}

    LogoutContent {
        anchors.fill: parent
    }
}
